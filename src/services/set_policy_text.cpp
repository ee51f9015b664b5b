#include "services/set_policy_text.h"

#include <fstream>
#include <sstream>

#include "core/log.h"
#include "levels/project_config.h"
#include "platform/backend.h"
#include "platform/services.h"
#include "platform/ui/text.h"
#include "services/privacy_policy_localizator.h"

void SetPolicyText::OnEnable() {
  if (!PolicyComponent) return;
  const std::string path = AndroidProjectConfig::Get().General.TextPath;
  if (path.empty()) return;
  const std::string base = platform::AssetsPath() + "/" + path;
  for (const std::string& file :
       {base + "_" + PrivacyPolicyLocalizator::Language(services()) + ".txt", base + ".txt"}) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    PolicyComponent->text = text.str();
    return;
  }
  core::Log::Warning("SetPolicyText: no policy text at " + base + ".txt");
}
