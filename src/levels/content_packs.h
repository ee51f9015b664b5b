#pragma once
// The extra packs of the downloaded content: read from the content folder's packs (pictures
// from its own pictures, else the baked ones) and handed to the pack keeper, a downloaded pack
// replacing a packaged one of the same name.
#include <string>

class ContentPacks {
 public:
  // Answers how many packs were added or replaced; none without a keeper or a folder.
  static int Install(const std::string& folder);
};
