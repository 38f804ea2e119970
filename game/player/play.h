#pragma once
// A piece of play as a coroutine that makes one move of the hand a frame:
//
//   Play Player::Tap(Cube& cube) {
//     ...
//     co_await hand_.Press(point);   // delivered in the next frame
//     co_await hand_.Release(point); // and this in the one after
//     co_return true;
//   }
//
// Whoever drives the play (a headless test stepping the world, the window's scripted mode)
// asks the Hand for its next move before each frame, delivers it the way its side delivers
// pointer events and runs the frame; the play goes on from there, having seen that frame's
// outcome. A Play awaits other Plays, which move the same hand, and ends with whether it did
// what it set out to do. Like every coroutine it is lazy and move-only: nothing runs until it
// is awaited or given to a Hand, and destroying it destroys the plays it awaits.

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

// What a Play may await: other Plays and its hand's moves (marked where they are defined).
// Anything else would suspend it where no driver resumes it.
template <class Awaitable>
inline constexpr bool kAwaitableInPlay = false;

class [[nodiscard]] Play {
 public:
  struct promise_type {
    std::coroutine_handle<> awaiting;
    bool result = false;

    Play get_return_object() {
      return Play(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        const std::coroutine_handle<> awaiting = h.promise().awaiting;
        return awaiting ? awaiting : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_value(bool done) { result = done; }
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
      static_assert(kAwaitableInPlay<std::remove_cvref_t<Awaitable>>,
                    "a Play awaits only other Plays and the moves of its Hand");
      return std::forward<Awaitable>(awaitable);
    }
    // Nothing in play throws; a throw there is a fault of the player itself.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Play() = default;
  Play(Play&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Play& operator=(Play&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Play(const Play&) = delete;
  Play& operator=(const Play&) = delete;
  ~Play() { Destroy(); }

  bool IsDone() const { return !handle_ || handle_.done(); }
  // What the play ended with; false while it runs.
  bool Result() const { return handle_ && handle_.done() && handle_.promise().result; }

  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
      child.promise().awaiting = parent;
      return child;
    }
    bool await_resume() const noexcept { return child && child.promise().result; }
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  friend class Hand;
  explicit Play(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

template <>
inline constexpr bool kAwaitableInPlay<Play> = true;

// One frame's move of the hand: a pointer event at screen pixels (origin bottom-left), or a
// frame only watched.
struct HandMove {
  enum class Kind { Watch, Press, Move, Release };
  Kind kind = Kind::Watch;
  glm::vec2 at{0.0f};
};

// The hand a Play moves, and the driver's side of it: it holds the play being played and the
// move it asked for.
class Hand {
 public:
  struct MoveAwaiter {
    Hand& hand;
    HandMove move;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> play) noexcept {
      hand.resumeAt_ = play;
      hand.move_ = move;
    }
    void await_resume() const noexcept {}
  };
  MoveAwaiter Press(glm::vec2 at) { return {*this, {HandMove::Kind::Press, at}}; }
  MoveAwaiter MoveTo(glm::vec2 at) { return {*this, {HandMove::Kind::Move, at}}; }
  MoveAwaiter Release(glm::vec2 at) { return {*this, {HandMove::Kind::Release, at}}; }
  // One frame in which the hand does nothing.
  MoveAwaiter Watch() { return {*this, {}}; }

  // The driver's side. Starts `play` in place of any play begun before.
  void Begin(Play play) {
    play_ = std::move(play);
    resumeAt_ = play_.handle_;
  }
  // Runs the play on to its next move: true with the move to deliver before the next frame,
  // false once the play has ended (or none was begun).
  bool Next(HandMove& move) {
    if (play_.IsDone() || !resumeAt_) return false;
    const std::coroutine_handle<> at = std::exchange(resumeAt_, {});
    at.resume();
    if (play_.IsDone()) return false;
    move = move_;
    return true;
  }
  bool Playing() const { return !play_.IsDone(); }
  // What the last play ended with.
  bool Result() const { return play_.Result(); }
  // Ends the play where it stands.
  void Stop() {
    play_ = {};
    resumeAt_ = {};
  }

 private:
  Play play_;
  std::coroutine_handle<> resumeAt_;
  HandMove move_;
};

template <>
inline constexpr bool kAwaitableInPlay<Hand::MoveAwaiter> = true;
