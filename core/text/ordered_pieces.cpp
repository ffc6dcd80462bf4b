#include "core/text/ordered_pieces.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace tavelnor {
namespace {

// The rooms the pieces are made in, taken in turn: a piece is made into room `piece % count`
// once the piece that room held before has been given.
class Rooms {
 public:
  Rooms(std::size_t count, std::size_t roomSize) : rooms_(count) {
    for (Room& room : rooms_) room.bytes.reset(new char[roomSize]);
  }

  // The next piece for a thread to make once its room is free, or none when there is none
  // left or the work stops.
  std::optional<std::size_t> NextPiece(std::size_t pieceCount) {
    std::unique_lock lock(mutex_);
    const std::size_t piece = next_++;
    if (piece >= pieceCount) return std::nullopt;
    changed_.wait(lock, [&] { return stopping_ || piece < given_ + rooms_.size(); });
    if (stopping_) return std::nullopt;
    return piece;
  }

  char* RoomOf(std::size_t piece) { return rooms_[piece % rooms_.size()].bytes.get(); }

  void Made(std::size_t piece, std::optional<MadePiece> made, std::exception_ptr error) {
    {
      const std::lock_guard lock(mutex_);
      Room& room = rooms_[piece % rooms_.size()];
      room.made = made;
      room.error = std::move(error);
      room.ready = true;
    }
    changed_.notify_all();
  }

  // What the piece made, once it is ready; rethrows the error of its conversion.
  std::optional<MadePiece> Await(std::size_t piece) {
    std::unique_lock lock(mutex_);
    Room& room = rooms_[piece % rooms_.size()];
    changed_.wait(lock, [&] { return room.ready; });
    if (room.error) std::rethrow_exception(room.error);
    return room.made;
  }

  // The piece's room is free for the piece that many rooms later.
  void Given(std::size_t piece) {
    {
      const std::lock_guard lock(mutex_);
      rooms_[piece % rooms_.size()].ready = false;
      given_ = piece + 1;
    }
    changed_.notify_all();
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

 private:
  struct Room {
    std::unique_ptr<char[]> bytes;
    std::optional<MadePiece> made;
    std::exception_ptr error;
    bool ready = false;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Room> rooms_;
  std::size_t next_ = 0;   // the next piece a thread takes
  std::size_t given_ = 0;  // the pieces given so far
  bool stopping_ = false;
};

// The threads, stopped and joined however the work ends.
class Workers {
 public:
  explicit Workers(Rooms& rooms) : rooms_(rooms) {}
  ~Workers() {
    rooms_.Stop();
    for (std::thread& thread : threads_) thread.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Starts up to `count` threads, as many as the system gives (a limit on processes may give
  // none); how many it started.
  template <typename Work>
  std::size_t Start(unsigned count, Work work) {
    try {
      for (unsigned n = 0; n < count; ++n) threads_.emplace_back(work);
    } catch (const std::system_error&) {
    }
    return threads_.size();
  }

 private:
  Rooms& rooms_;
  std::vector<std::thread> threads_;
};

}  // namespace

std::optional<std::size_t> ConvertPiecesInOrder(const std::vector<TextView>& pieces,
                                                std::size_t roomSize, unsigned threads,
                                                const PieceConversion& convert,
                                                const TextSink& write) {
  if (pieces.size() < threads) threads = static_cast<unsigned>(pieces.size());
  threads = std::max(threads, 1u);
  // Two rooms a thread: each can make its next piece while the one before waits to be given.
  Rooms rooms(2 * std::size_t{threads}, roomSize);
  Workers workers(rooms);
  const std::size_t started = workers.Start(threads, [&] {
    while (const std::optional<std::size_t> piece = rooms.NextPiece(pieces.size())) {
      std::optional<MadePiece> made;
      std::exception_ptr error;
      try {
        made = convert(pieces[*piece], rooms.RoomOf(*piece));
      } catch (...) {
        error = std::current_exception();
      }
      rooms.Made(*piece, made, std::move(error));
    }
  });
  std::size_t count = 0;
  for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
    // Without a thread of their own, the pieces are made here, in turn.
    const std::optional<MadePiece> made =
        started > 0 ? rooms.Await(piece) : convert(pieces[piece], rooms.RoomOf(piece));
    if (!made) return std::nullopt;
    write(TextView(rooms.RoomOf(piece), made->size));
    count += made->count;
    rooms.Given(piece);
  }
  return count;
}

}  // namespace tavelnor
