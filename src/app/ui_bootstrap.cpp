#include "app/app.h"
#include "platform/text.h"
#include "platform/ui/ui_system.h"

namespace lumivo {

// After the world's RenderSystem, so canvases draw over the world.
void AddUiSystem(platform::Engine& engine, platform::Backend* backend) {
  engine.AddSystem<platform::ui::UISystem>(backend ? &backend->graphics() : nullptr,
                                           backend ? &backend->text() : nullptr);
}

}  // namespace lumivo
