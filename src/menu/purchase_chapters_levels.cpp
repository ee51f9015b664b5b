/*
 * Builds the extra packs' chapters and shows one of them at a time. Awake sorts the packs and
 * derives the chapter list from them in the same order, so one index, CurrentChapter, picks the
 * scroll, the dot and the pack. ShowChapter is the single place that changes this index and
 * refreshes everything depending on it.
 */
#include "menu/purchase_chapters_levels.h"

#include <algorithm>

#include "levels/purchase_level_keeper.h"
#include "locale/localizator.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

void PurchaseChaptersLevels::Awake() {
  Mode = GameSheduler::GameMode::Extra;
  Levels = PurchaseLevelKeeper::GetBlocks();
  // In the order the packs come along the main path.
  std::stable_sort(Levels.begin(), Levels.end(),
                   [](const PurchaseLevel& a, const PurchaseLevel& b) {
                     // The sort is stable, so packs with equal start positions keep the order the
                     // keeper gave them.
                     return a.StartPosition < b.StartPosition;
                   });
  ChaptersPrefs.clear();
  for (const PurchaseLevel& pack : Levels)
    ChaptersPrefs.push_back({pack.BlockName, static_cast<int>(pack.Levels.size())});
  // The base set-up runs after ChaptersPrefs is filled, and ShowChapter comes last because it does
  // nothing while Chapters is empty.
  ChaptersControl::Awake();
  ShowChapter(0);
}

void PurchaseChaptersLevels::OnEnable() {
  // Only the sideways offset is reset; the height stays as it was.
  if (ScrollsParent) ScrollsParent->anchoredPosition = {0, ScrollsParent->anchoredPosition.y};
}

// Each pack's path starts at its first level, at the bottom.
void PurchaseChaptersLevels::Start() {
  for (platform::ui::ScrollRect* s : Chapters)
    if (s) s->SetVerticalNormalizedPosition(0);
}

void PurchaseChaptersLevels::ShowChapter(int chapter) {
  const int n = static_cast<int>(Chapters.size());
  if (n == 0) return;
  // Wraps at both ends, also for negative input. With 3 chapters, -1 gives (-1 + 3) % 3 = 2 and 3
  // gives 0.
  CurrentChapter = ((chapter % n) + n) % n;
  for (int i = 0; i < n; ++i)
    if (Chapters[static_cast<std::size_t>(i)])
      Chapters[static_cast<std::size_t>(i)]->gameObject()->SetActive(i == CurrentChapter);
  for (std::size_t i = 0; i < ChaptersPoints.size(); ++i)
    if (ChaptersPoints[i])
      ChaptersPoints[i]->color.a = static_cast<int>(i) == CurrentChapter ? 1.0f : 0.5f;
  if (PackTitle && static_cast<std::size_t>(CurrentChapter) < Levels.size()) {
    const std::string& key = Levels[static_cast<std::size_t>(CurrentChapter)].BlockName;
    const std::string t = Localizator::GetTextValue(key);
    // A pack without a translated title shows its raw key.
    PackTitle->text = t.empty() ? key : t;
  }
  if (static_cast<std::size_t>(CurrentChapter) >= Levels.size()) return;
  const PurchaseLevel& pack = Levels[static_cast<std::size_t>(CurrentChapter)];
  if (PackProgress) PackProgress->text = Progress(pack);
  if (PackArt) {
    // The pack's own header picture, else the picture of its first level.
    PackArt->sprite = pack.HeaderPicture    ? pack.HeaderPicture
                      : pack.Levels.empty() ? platform::Sprite{}
                                            : pack.Levels.front().FinalPicture;
    PackArt->gameObject()->SetActive(static_cast<bool>(PackArt->sprite));
  }
}

std::string PurchaseChaptersLevels::Progress(const PurchaseLevel& pack) {
  int played = 0;
  // A level counts once however many stars it has: stars of 3, 0 and 1 give "2/3".
  for (const LevelParams& l : pack.Levels) played += l.Stars > 0 ? 1 : 0;
  return std::to_string(played) + "/" + std::to_string(pack.Levels.size());
}
