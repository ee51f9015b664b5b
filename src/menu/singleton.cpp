/*
 * The first copy to wake claims the shared reference; a later one returns before it can replace it
 * or mark its own object persistent.
 */
#include "menu/singleton.h"

#include "platform/game_object.h"

platform::Ref<Singleton> Singleton::instance;

void Singleton::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
}
