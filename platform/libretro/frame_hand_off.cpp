/*
 * Switches control between two threads through one mutex, one condition variable and turn_. Each
 * side gives the turn away, notifies and sleeps until it returns. RunFrame and Yield are the two
 * halves of that switch.
 */
#include "platform/libretro/frame_hand_off.h"

#include <utility>

void FrameHandOff::HandTo(Turn turn, std::unique_lock<std::mutex>& lock) {
  turn_ = turn;
  changed_.notify_all();
  const Turn mine = turn == Turn::Game ? Turn::Frontend : Turn::Game;
  changed_.wait(lock, [&] { return turn_ == mine; });
}

void FrameHandOff::Start(std::function<void()> game) {
  Stop();
  stopping_ = false;
  finished_ = false;
  turn_ = Turn::Frontend;
  thread_ = std::thread([this, game = std::move(game)] {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return turn_ == Turn::Game; });
    }
    // A game stopped before its first RunFrame wakes here with stopping_ set, so game() is not
    // called at all.
    if (!stopping_) {
      try {
        game();
      } catch (const GameStopped&) {
      }
    }
    std::unique_lock lock(mutex_);
    finished_ = true;
    turn_ = Turn::Frontend;
    changed_.notify_all();
  });
}

bool FrameHandOff::RunFrame() {
  if (!running()) return false;
  std::unique_lock lock(mutex_);
  HandTo(Turn::Game, lock);
  return !finished_;
}

void FrameHandOff::Yield() {
  std::unique_lock lock(mutex_);
  HandTo(Turn::Frontend, lock);
  if (stopping_) throw GameStopped{};
}

void FrameHandOff::Stop() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    if (!finished_) {
      stopping_ = true;
      turn_ = Turn::Game;
      changed_.notify_all();
      // Waits for finished_ rather than a turn, as the woken Yield throws and the stack must
      // unwind first.
      changed_.wait(lock, [&] { return finished_; });
    }
  }
  thread_.join();
}
