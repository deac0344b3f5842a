// The game keeps its nested loops on a stack of its own: a thread that runs
// only while the frontend's side waits for it, and hands back at each frame
// boundary. Exactly one of the two sides runs at any time, so the game's
// state needs no locking and everything it does follows from what it was
// handed, as a single thread's run would.
//
// Stopping a game in the middle of a wait unwinds its stack: the wait it is
// in throws GameStopped, which nothing in the game catches, so every object
// on that stack is destroyed before the thread ends.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct GameStopped {};

class FrameHandOff {
 public:
  FrameHandOff() = default;
  FrameHandOff(const FrameHandOff&) = delete;
  FrameHandOff& operator=(const FrameHandOff&) = delete;
  ~FrameHandOff() { Stop(); }

  // Starts `game` on its own stack; it first runs at the next RunFrame.
  void Start(std::function<void()> game);
  // The frontend's side: lets the game run until it hands back (Yield) or
  // returns. False once it has returned.
  bool RunFrame();
  // The game's side: hands back until the next RunFrame. Throws GameStopped
  // when the game is being stopped instead.
  void Yield();
  // Ends the game wherever it waits and joins its thread.
  void Stop();
  bool running() const { return thread_.joinable() && !finished_; }

 private:
  enum class Turn { Frontend, Game };
  void HandTo(Turn turn, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  Turn turn_ = Turn::Frontend;
  bool stopping_ = false;
  bool finished_ = false;
  std::thread thread_;
};
