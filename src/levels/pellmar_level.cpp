#include "levels/pellmar_level.h"

#include <algorithm>

#include "core/log.h"
#include "levels/point_comparer_class.h"
#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<PellmarLevel> PellmarLevel::instance;

void PellmarLevel::Awake() {
  if (instance && instance.get() != this) {
    // A later copy goes, reading nothing. Outside a frame the engine would destroy the object
    // at once, under this very call: wait for the next frame instead (inert until then).
    if (engine().inFrame())
      engine().Destroy(gameObject());
    else
      Invoke([this] { engine().Destroy(gameObject()); }, 0.0);
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());

  if (LevelsOrderManager && LevelsOrderManager->isOrderEnabled())
    ApplyOrder(LevelsOrderManager->GetOrder());
  else if (SortWithPointCount)
    SortByPointCount();
  LoadProgress();
}

void PellmarLevel::ApplyOrder(const std::vector<std::string>& order) {
  if (order.size() != Levels.size()) {
    // Every later index reads this list: a partial order would shift or empty it.
    core::Log::Warning("PellmarLevel: order list holds " + std::to_string(order.size()) +
                       " names for " + std::to_string(Levels.size()) +
                       " levels; keeping the authored order");
    return;
  }
  std::vector<LevelParams> ordered;
  ordered.reserve(order.size());
  for (const std::string& name : order) {
    auto it = std::find_if(Levels.begin(), Levels.end(),
                           [&](const LevelParams& l) { return l.Name == name; });
    if (it != Levels.end())
      ordered.push_back(*it);
    else
      core::Log::Warning("PellmarLevel: order list names \"" + name + "\", which no level has");
  }
  if (ordered.empty() && !Levels.empty()) {
    core::Log::Warning("PellmarLevel: order list matches no level; keeping the authored order");
    return;
  }
  Levels = std::move(ordered);
}

void PellmarLevel::SortByPointCount() {
  // Counts first, while the records stay where they are, then a stable sort: equal counts keep
  // the authored order, so the order (and the stars stored by index) is the same every start.
  // A level whose file failed to load (no curve) keeps its place; the rest are sorted into
  // the other places.
  PointComparerClass comparer(&engine());
  std::vector<int> counts(Levels.size());
  std::vector<std::size_t> order, slots;
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    counts[i] = comparer.PointCount(Levels[i]);
    if (Levels[i].Curve) {
      order.push_back(i);
      slots.push_back(i);
    }
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return counts[a] < counts[b]; });
  std::vector<LevelParams> sorted = Levels;
  for (std::size_t k = 0; k < order.size(); ++k) sorted[slots[k]] = Levels[order[k]];
  Levels = std::move(sorted);
}

void PellmarLevel::LoadProgress() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  for (std::size_t i = 0; i < Levels.size(); ++i)
    Levels[i].Stars = prefs ? prefs->GetInt(ProgressKey + std::to_string(i), 0) : 0;
}

bool PellmarLevel::ValidIndex(int index) const { return index >= 0 && index < GetLevelCount(); }

int PellmarLevel::GetProgress(int index) const {
  return ValidIndex(index) ? Levels[static_cast<std::size_t>(index)].Stars : 0;
}

int PellmarLevel::GetProgress(const std::string& name) const {
  for (const LevelParams& l : Levels)
    if (l.Name == name) return l.Stars;
  return -1;
}

void PellmarLevel::SetProgress(int index, int stars) {
  if (!ValidIndex(index)) {
    core::Log::Warning("PellmarLevel: no level at index " + std::to_string(index));
    return;
  }
  LevelParams& level = Levels[static_cast<std::size_t>(index)];
  if (level.Stars >= stars) return;
  if (platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>())
    prefs->SetInt(ProgressKey + std::to_string(index), stars);
  level.Stars = stars;
}

LevelParams PellmarLevel::GetLevelParams(int index) const {
  return ValidIndex(index) ? Levels[static_cast<std::size_t>(index)] : LevelParams{};
}

int PellmarLevel::GetCompleteLevels() {
  if (!instance) return 0;
  const auto& levels = instance->Levels;
  return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                        [](const LevelParams& l) { return l.Stars > 0; }));
}

bool PellmarLevel::GetFinishGame() {
  if (!instance) return false;
  const auto& levels = instance->Levels;
  return std::all_of(levels.begin(), levels.end(),
                     [](const LevelParams& l) { return l.Stars > 0; });
}
