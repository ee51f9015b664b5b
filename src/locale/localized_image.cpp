/*
 * Shows the English picture unless a device service is present and reports exactly "Russian"; a
 * null _Image changes nothing.
 */
#include "locale/localized_image.h"

#include "platform/device.h"
#include "platform/services.h"
#include "platform/ui/image.h"

void LocalizedImage::Start() {
  if (!_Image) return;
  platform::Device* device = services().Get<platform::Device>();
  const bool russian = device && device->SystemLanguage() == "Russian";
  _Image->sprite = russian ? ImageRU : ImageENG;
}
