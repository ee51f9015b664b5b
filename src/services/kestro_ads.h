#pragma once
// Fetches, once per start, what the menu's promotion button shows: a caption, a link and a
// picture from the publisher's cross-promotion service. Persistent.
#include <string>

#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/web.h"

class KestroAds : public platform::Component {
 public:
  std::string KestroId;  // the game at the service: a GUID in its 36-character form
  std::string Host;      // the service's address (https); empty: no promotion

  void Awake() override;
  void Start() override;
  core::Sequence LoadKestroAds();
  // Host + "/api/startscreen/" + KestroId + "/rus/" or "/eng/" by the system language.
  std::string Address() const;
  static bool IsGuid(const std::string& s);

 private:
  bool fetched_ = false;
  platform::WebResult result_;
};
