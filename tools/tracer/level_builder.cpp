/*
 * Turns a level plan into level files. For each picture it traces an outline, scales it to world
 * units, thins it to a few anchors, fits picture and anchors to each other, and refuses the level
 * if the fit or the playability rules fail. Build does this for one level and returns either the
 * level or an error, so BuildAll can spread the levels over a few threads, each result going to
 * its own slot. Once the threads are joined, a single thread writes the main levels, the order
 * file and the packs in plan order.
 */
#include "level_builder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "core/log.h"
#include "level_data.h"
#include "outline_fit.h"
#include "outline_overlay.h"
#include "outline_refiner.h"
#include "outline_tracer.h"
#include "picture_colors.h"
#include "png_image.h"
#include "polygon_thinner.h"
#include "silhouette_grid.h"

namespace tracer {
namespace fs = std::filesystem;
namespace {

// Rounds halves away from zero: 1.23456 at 3 decimals becomes 1234.56, then 1235, then 1.235. A
// value such as -0.0002 rounds to negative zero, which the last line turns into plain zero.
double Round(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  const double r = std::round(v * f) / f;
  return r == 0 ? 0.0 : r;  // no "-0"
}

// Anchor 0 is the topmost (then leftmost) one, so the numbering does not depend on where the
// tracer happened to start.
void RotateToTop(std::vector<Vec2>& p) {
  // World y points up here, so the greatest y is the top. Build calls this after rounding, so
  // anchors level to the thousandth compare equal and the tie on x decides. Rotating keeps the
  // order around the ring, and so its winding.
  std::size_t top = 0;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (p[i].y > p[top].y || (p[i].y == p[top].y && p[i].x < p[top].x)) top = i;
  }
  std::rotate(p.begin(), p.begin() + std::ptrdiff_t(top), p.end());
}

// Index of the extreme anchor on the named side. Ties go to the leftmost anchor for top and
// bottom, and to the lowest for left and right. Any other side name leaves index 0, the topmost
// anchor once RotateToTop has run.
int StartAnchor(const std::vector<Vec2>& p, const std::string& side) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const Vec2 a = p[i];
    const Vec2 b = p[best];
    bool better = false;
    if (side == "bottom") better = a.y < b.y || (a.y == b.y && a.x < b.x);
    if (side == "top") better = a.y > b.y || (a.y == b.y && a.x < b.x);
    if (side == "left") better = a.x < b.x || (a.x == b.x && a.y < b.y);
    if (side == "right") better = a.x > b.x || (a.x == b.x && a.y < b.y);
    if (better) best = i;
  }
  return int(best);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}

}  // namespace

// Each run of characters other than letters and digits becomes one underscore, with none at either
// end: " Big -- Fish!" gives "big_fish". A name without a single letter or digit gives "level".
std::string LevelBuilder::FileStem(const std::string& name) {
  std::string out;
  for (char c : name) {
    // The cast is needed because isalnum and tolower are undefined for negative char values.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      out += char(std::tolower(u));
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "level" : out;
}

// A store level tightens only the outside share and the reach of the body; the least fit and the
// reach of thin parts stay the same for both kinds.
LevelBuilder::FitLimits LevelBuilder::LimitsFor(bool storeLevel) {
  FitLimits limits;
  if (storeLevel) {
    limits.maxOutsideShare = kStoreMaxOutsideShare;
    limits.maxProtrusion = kStoreMaxProtrusion;
  }
  return limits;
}

// The order of the stages matters: anchors and picture placement share one frame until the
// recentring near the end, and everything that measures one against the other has to run before
// it.
core::Result<LevelData> LevelBuilder::Build(const PlannedLevel& planned, double speed) const {
  const std::string item = "level \"" + planned.name + "\" (picture \"" + planned.picture + "\")";
  auto image = PngImage::Load(picturesDir_ + "/" + planned.picture + ".png");
  if (!image) return core::Fail(item + ": " + image.error());
  auto outline = OutlineTracer::Trace(*image, planned.trace, item);
  if (!outline) return core::Fail(outline.error());
  std::vector<Vec2> shape = planned.convex ? OutlineTracer::ConvexHull(*outline) : *outline;

  double minX = shape[0].x, maxX = minX, minY = shape[0].y, maxY = minY;
  for (Vec2 p : shape) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double widest = std::max(maxX - minX, maxY - minY);
  // Written as a negation so that a NaN is refused as well; the division below needs a positive
  // width.
  if (!(widest > 0)) return core::Fail(item + ": the outline has no extent");
  const double span = planned.span.value_or(config_.levelSpan);
  // The outline comes in shares of the picture's side. With a widest side of 0.8, a span of 10 and
  // a size of 1 at scale one, the scale is 12.5 and the outline becomes 10 units wide.
  const double scale = Round(span / widest * config_.pictureSizeAtScaleOne, 4);
  const double toWorld = scale / config_.pictureSizeAtScaleOne;
  for (Vec2& p : shape) p = p * toWorld;

  // The same rules steer the thinning, the refining and the last check, so all of them judge by
  // this level's speed.
  const PlayabilityRules rules = PlayabilityRules::For(config_, speed);
  std::vector<Vec2> anchors = PolygonThinner::Thin(shape, planned.anchors, rules);
  if (anchors.size() < 3) {
    return core::Fail(item + ": no playable outline with at least 3 anchors (got " +
                      std::to_string(anchors.size()) + ")");
  }
  // Gives the ring one winding before it is fitted and refined. The way the dot travels is kept
  // apart from this, in level.direction.
  if (OutlineTracer::SignedArea(anchors) < 0) std::reverse(anchors.begin(), anchors.end());

  LevelData level;
  level.name = planned.name;
  level.picture = planned.picture;
  level.direction = planned.direction;
  // Few anchors cut corners off the picture: shrink and move the picture to where the outline
  // follows it best, never so far that the outline leaves the picture's square, then move the
  // anchors themselves to hold the picture closely. The picture stays centred in the level;
  // the anchors move the other way.
  const double drawn = scale / config_.pictureSizeAtScaleOne;  // picture side in world units
  const int alpha = planned.trace.alphaThreshold;
  // The picture's side may shrink to 60% of its drawn size but not grow. Drawn at 12.5, it is
  // tried between 7.5 and 12.5, with a shift limit of 1.5.
  const OutlineFit::Best fit = OutlineFit::BestPlacement(*image, alpha, anchors, 0.6 * drawn, drawn,
                                                         kMaxPictureShift * drawn);
  {
    const double half = fit.pictureSize / 2;
    // Half the side of a square around the origin that still covers the shifted picture: half 5
    // with centre (1, -0.5) needs 6.
    const double extent = half + std::max(std::abs(fit.centre.x), std::abs(fit.centre.y));
    const Silhouette mask = Silhouette::FromAlpha(*image, alpha);
    const SilhouetteGrid grid(mask, fit.pictureSize, fit.centre, extent, kRefineCells);
    // Half the detail width, turned from a share of the picture into pixels. The opened mask
    // stands for the body without its thin parts, and is measured on a grid with half as many
    // cells a side.
    const int detail = static_cast<int>(std::lround(OutlineFit::kDetailWidth / 2 * image->width));
    const SilhouetteGrid body(mask.Opened(detail), fit.pictureSize, fit.centre, extent,
                              kRefineCells / 2);
    OutlineRefiner::Options options;
    options.keepConvex = planned.convex;
    options.boundsCentre = fit.centre;
    options.boundsHalf = half;
    options.pictureSize = fit.pictureSize;
    // Sticking out costs twice what empty space inside the outline does, and each share of
    // the side the body reaches past the outline twice as much again.
    options.outsideWeight = 2;
    options.reachWeight = 2;
    // A store level's picture must stay inside: empty space is the cheaper fault there.
    if (planned.storeLevel) {
      options.outsideWeight = 8;
      options.reachWeight = 8;
    }
    anchors = OutlineRefiner::Refine(grid, body, anchors, rules, options);
  }
  // Scored after refining, since these are the anchors the level keeps, and before recentring,
  // while they still match fit.centre.
  const double score = OutlineFit::Score(*image, alpha, anchors, fit.pictureSize, fit.centre);
  const OutlineFit::Protrusion out =
      OutlineFit::Protruding(*image, alpha, anchors, fit.pictureSize, fit.centre);
  auto figure = [](double v, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return std::string(text);
  };
  const FitLimits limits = LimitsFor(planned.storeLevel);
  if (score < limits.minFit) {
    return core::Fail(item + ": the outline follows the picture poorly (fit " +
                      figure(score, "%.3f") + ", at least " + figure(limits.minFit, "%.2f") +
                      " wanted); give it more anchors or another picture");
  }
  // Breaking any one of the three limits is enough to fail. The values are fractions and only the
  // message uses percent: 0.012 against a store limit of 0.01 reads as 1.2% with at most 1%.
  if (out.outsideShare > limits.maxOutsideShare || out.bodyFarthest > limits.maxProtrusion ||
      out.farthest > limits.maxDetailReach) {
    return core::Fail(item + ": the picture sticks out of its outline (" +
                      figure(100 * out.outsideShare, "%.1f") + "% of it outside, at most " +
                      figure(100 * limits.maxOutsideShare, "%.0f") + "%; its body reaching " +
                      figure(100 * out.bodyFarthest, "%.1f") + "% of its side past it, at most " +
                      figure(100 * limits.maxProtrusion, "%.0f") + "%; thin parts reaching " +
                      figure(100 * out.farthest, "%.1f") + "%, at most " +
                      figure(100 * limits.maxDetailReach, "%.0f") +
                      "%); give it more anchors or another picture");
  }
  // Reverses the division that gave the drawn size, so the stored scale draws the picture at its
  // fitted size.
  const double fitted = Round(fit.pictureSize * config_.pictureSizeAtScaleOne, 4);
  const Vec2 centre{Round(fit.centre.x, 3), Round(fit.centre.y, 3)};
  // Puts the picture's centre at the origin: with centre (0.5, -0.3), an anchor at (3.2, 4.1)
  // moves to (2.7, 4.4).
  for (Vec2& p : anchors) p = {Round(p.x - centre.x, 3), Round(p.y - centre.y, 3)};
  RotateToTop(anchors);
  level.anchors = anchors;
  // Taken after the rotation, because the index refers to the final numbering.
  level.point = StartAnchor(anchors, planned.start);
  level.scale = {fitted, fitted, 1};
  const auto [dominant, second] = PictureColors::Dominant(*image);
  level.startColor = planned.startColor.value_or(dominant);
  level.endColor = planned.endColor.value_or(second);

  // Rounding moves anchors by at most half a thousandth; the margins absorb it, but check.
  if (const auto problems = Playability::Problems(anchors, level.point, rules); !problems.empty()) {
    return core::Fail(item + ": not playable after rounding: " + Join(problems));
  }
  if (!debugDir_.empty()) {
    const PngImage overlay =
        OutlineOverlay::Draw(*image, anchors, fitted / config_.pictureSizeAtScaleOne,
                             config_.zoneRadiusRed, level.point);
    // A check picture that cannot be saved is only logged, as the level itself is already
    // complete.
    if (auto r = overlay.Save(debugDir_ + "/" + FileStem(planned.name) + ".png"); !r) {
      core::Log::Warning(r.error());
    }
  }
  return level;
}

// Stops at the first failed level in plan order. Files written before that point stay, and stale
// ones are removed only after all main levels and the order file are written.
core::Result<void> LevelBuilder::BuildAll(const LevelPlan& plan, const std::string& outDir) const {
  std::error_code ec;
  fs::create_directories(outDir + "/main", ec);
  fs::create_directories(outDir + "/packs", ec);
  if (!debugDir_.empty()) fs::create_directories(debugDir_, ec);

  // One set covers main levels and packs, so a name used in both is refused too, before any
  // picture is traced.
  std::set<std::string> names;
  for (const auto& l : plan.main) {
    if (!names.insert(l.name).second)
      return core::Fail("level \"" + l.name + "\" is planned twice");
  }
  for (const auto& p : plan.packs) {
    for (const auto& l : p.levels) {
      if (!names.insert(l.name).second)
        return core::Fail("level \"" + l.name + "\" is planned twice");
    }
  }

  // Every level is built on its own, so they are built side by side; the files are written in
  // plan order afterwards, so the output never depends on which finished first.
  std::vector<std::pair<const PlannedLevel*, double>> jobs;
  // The writing loops read the results back with one running index, so this order must match
  // theirs: with 20 main levels, the first pack level is built[20].
  for (std::size_t i = 0; i < plan.main.size(); ++i)
    jobs.push_back({&plan.main[i], config_.SpeedForMainLevel(int(i))});
  for (const auto& p : plan.packs)
    for (const auto& l : p.levels) jobs.push_back({&l, config_.extraSpeed});
  // Sized before the threads start, so no slot moves while they run. The optional lets a slot stay
  // empty until its level is built.
  std::vector<std::optional<core::Result<LevelData>>> built(jobs.size());
  {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      // The atomic counter hands out each index once, so no two threads write the same slot. With
      // 3 jobs, a thread that draws 3 or more stops.
      for (std::size_t k = next++; k < jobs.size(); k = next++)
        built[k].emplace(Build(*jobs[k].first, jobs[k].second));
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: a limit of 4 means three extra
    // threads.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The threads use locals by reference and fill built, so they must end before this scope
    // closes and before any result is read.
    for (auto& t : pool) t.join();
  }
  std::size_t job = 0;

  std::set<std::string> written;
  std::vector<std::string> order;
  std::size_t lastCount = 0;
  for (std::size_t i = 0; i < plan.main.size(); ++i) {
    auto& level = *built[job++];
    if (!level) return core::Fail(level.error());
    if (level->anchors.size() < lastCount) {
      core::Log::Warning("level \"" + level->name + "\" has " +
                         std::to_string(level->anchors.size()) +
                         " anchors, fewer than the level before it");
    }
    lastCount = level->anchors.size();
    char prefix[32];
    // The first level, named "Big Fish", becomes "001_big_fish.json".
    std::snprintf(prefix, sizeof prefix, "%03zu_", i + 1);
    const std::string file = prefix + FileStem(level->name) + ".json";
    if (auto r = LevelFile::WriteText(outDir + "/main/" + file, LevelFile::ToJson(*level)); !r) {
      return core::Fail(r.error());
    }
    written.insert(file);
    order.push_back(level->name);
    core::Log::Info("built " + file + ": " + std::to_string(level->anchors.size()) + " anchors");
  }
  if (auto r = LevelFile::WriteText(outDir + "/main/order.json", LevelFile::OrderToJson(order));
      !r) {
    return core::Fail(r.error());
  }
  // Levels renamed or dropped from the plan would otherwise linger in the game.
  const std::regex generated(R"(\d{3}_.*\.json)");
  // Runs once the set of written names is complete. The pattern must match the whole name, so
  // order.json is left alone, while a "007_old.json" that was not written in this run is deleted.
  for (const auto& entry : fs::directory_iterator(outDir + "/main", ec)) {
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, generated) && !written.count(file)) fs::remove(entry.path(), ec);
  }

  for (const auto& planned : plan.packs) {
    PackData pack;
    pack.blockName = planned.blockName;
    pack.startPosition = planned.startPosition;
    pack.packPreview = planned.packPreview;
    pack.headerPicture = planned.headerPicture;
    pack.activeStar = planned.activeStar;
    pack.disabledStar = planned.disabledStar;
    pack.activeFrame = planned.activeFrame;
    pack.disabledFrame = planned.disabledFrame;
    // A zero-based index into the main levels: with 20 of them, 19 is the last one accepted.
    if (planned.startPosition >= int(plan.main.size())) {
      return core::Fail("pack \"" + planned.blockName + "\": \"startPosition\" " +
                        std::to_string(planned.startPosition) + " is past the last main level");
    }
    for (std::size_t k = 0; k < planned.levels.size(); ++k) {
      auto& level = *built[job++];
      if (!level) return core::Fail(level.error());
      // Moving the level out is fine because each slot is visited once.
      pack.levels.push_back(std::move(*level));
    }
    const std::string file = outDir + "/packs/" + planned.file + ".json";
    if (auto r = LevelFile::WriteText(file, LevelFile::PackToJson(pack)); !r)
      return core::Fail(r.error());
    core::Log::Info("built packs/" + planned.file + ".json: " + std::to_string(pack.levels.size()) +
                    " levels");
  }
  return {};
}

}  // namespace tracer
