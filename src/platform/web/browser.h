#pragma once
// What the page gives the game in the browser build: the store's durability on IndexedDB,
// the Web Share API, notifications and the page's visibility. Main thread only.
#include <cstdint>
#include <string>

namespace platform::browser {

// Whether the store's folder was loaded from IndexedDB at start; why not when it was not
// (the browser refused storage, a private window). The store then runs in memory.
bool StorageReady();
std::string StorageProblem();

// Asks for the browser's copy of the store's folder to be brought up to date (one sync at a
// time; asks made while one runs are covered by the next). Answers a ticket: the change
// made before the ask is durable once DurableTicket() reaches it.
std::uint64_t RequestDurable();
std::uint64_t DurableTicket();
// The last sync failed (quota, an evicted store); the next RequestDurable tries again.
bool DurableFailed();

// Hands a PNG to the Web Share API; false when the browser has none (or cannot share files).
bool SharePicture(const std::string& file, const std::string& text);
// Downloads a file of the file system under `name`; false when it cannot be read.
bool DownloadPicture(const std::string& file, const std::string& name);
// Shows a notification when the player allowed them; false when not (or not supported).
bool Notify(const std::string& title, const std::string& text);

// A game file left out of the first download (the CJK font), fetched from beside the page into
// `path` on first use. Pending until it is there; Failed when the network or server refused.
enum class OnDemand { Pending, Ready, Failed };
OnDemand FetchOnDemand(const std::string& path);
// True once after a file fetched on demand has arrived (what was drawn without it is redone).
bool OnDemandArrived();

// After each frame, with the game's scaled time: the page's hook (Module.lumivoOnFrame) sees
// the game's clock, which a slow device stretches (the phone scenario presses by it).
void FrameDone(double gameTime);

// Tells the page the first frame is on the screen (the loading screen goes).
void FirstFrameDrawn();

}  // namespace platform::browser
