/*
 * Writes a fixed word and colour for the zone into the text, and removes the effect when asked.
 */
#include "uihelpers/react_component.h"

#include "platform/ui/text.h"

void ReactComponent::SetReact(Zones::ZonesType type) {
  if (!ActionReact) return;
  switch (type) {
    case Zones::ZonesType::Red:
      ActionReact->text = "So close";
      ActionReact->color = platform::Color{1, 0, 0, 1};
      break;
    case Zones::ZonesType::Orange:
      ActionReact->text = "Normal";
      ActionReact->color = platform::Color{1, 0.92f, 0.016f, 1};
      break;
    case Zones::ZonesType::Green:
      ActionReact->text = "Excellent";
      ActionReact->color = platform::Color{0, 1, 0, 1};
      break;
    // Other zone types keep the word and colour already there.
    default:
      break;
  }
}

// Destroys the whole game object, not just this component.
void ReactComponent::SelfDestroy() { engine().Destroy(gameObject()); }
