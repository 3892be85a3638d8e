#pragma once
// Writes carried out by a thread of their own: the program fills its next
// buffer while the kernel copies the last one, and the two overlap on any
// machine with a second core.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace chow {

/// The writes of one descriptor, in the order they were queued. Owned by the
/// file that writes through it, which must wait for it (WriteBehind::finish)
/// before the channel or the descriptor goes away.
class WriteChannel {
 public:
  explicit WriteChannel(int descriptor) : descriptor_(descriptor) {}

 private:
  friend class WriteBehind;
  int descriptor_;
  /// Buffers queued and not yet written.
  int pending_ = 0;
  /// A failed operation not yet reported: its errno, 0 when none.
  int failure_ = 0;
  bool failure_while_emptying_ = false;
  /// Written buffers kept for filling again, so a long file allocates none.
  std::vector<std::vector<char>> spare_;
};

class WriteBehind {
 public:
  /// Buffers queued at once over all channels; a file filling its next one
  /// waits while this many are still on their way, which bounds the memory
  /// however many files are open.
  static constexpr int kMaxPending = 8;

  WriteBehind() = default;
  /// Writes whatever is still queued, then ends the thread.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  /// Queues the emptying of the channel's file: cutting a large file to
  /// nothing may wait for the disk, which the program need not do.
  void queue_emptying(WriteChannel& channel);
  /// Queues the first `size` bytes of `bytes` for the channel's descriptor.
  void queue(WriteChannel& channel, std::vector<char>&& bytes, std::size_t size);
  /// An empty buffer of `size` bytes to fill next: a written one where there
  /// is one. Waits while the channel has kMaxPending buffers queued.
  std::vector<char> take_buffer(WriteChannel& channel, std::size_t size);
  /// Waits until every buffer queued for the channel has been written.
  void finish(WriteChannel& channel);
  struct Failure {
    int error = 0;  // errno, 0 when none
    bool while_emptying = false;
  };
  /// An operation of the channel that failed since the last call; a failure
  /// is reported once.
  Failure take_failure(WriteChannel& channel);

 private:
  struct Job {
    WriteChannel* channel;
    std::vector<char> bytes;
    std::size_t size;
    bool empties_file;
  };

  void push(Job job);
  void carry_out(Job& job);

  void serve();
  /// Writes all of it, or returns the errno that stopped it.
  static int write_all(int descriptor, const char* bytes, std::size_t size);

  std::mutex mutex_;
  std::condition_variable job_queued_;
  std::condition_variable job_done_;
  std::deque<Job> jobs_;
  int buffers_pending_ = 0;
  bool stopping_ = false;
  // Started with the first write, so a run that only reads has no thread.
  std::thread thread_;
};

}  // namespace chow
