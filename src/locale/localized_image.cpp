/*
 * Shows the Russian sprite only when a device exists and reports "Russian"; otherwise the English
 * one is used.
 */
#include "locale/localized_image.h"

#include "levels/game_services.h"
#include "platform/device.h"
#include "platform/ui/image.h"

void LocalizedImage::Start() {
  if (!_Image) return;
  platform::Device* device = GameServices::Get().device;
  const bool russian = device && device->SystemLanguage() == "Russian";
  _Image->sprite = russian ? ImageRU : ImageENG;
}
