#pragma once
// A thread of its own for the kernel's side of file work: it reads the next
// piece of a file ahead of the program and writes full buffers behind it, so
// that the program's work on the lines and the kernel's copying overlap on
// any machine with a second core.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace chow {

/// The work of one descriptor: writes in the order they were queued, and at
/// most one read ahead. Owned by the file that works through it, which must
/// wait for it (FileThread::finish) before the channel or the descriptor goes
/// away.
class FileChannel {
 public:
  explicit FileChannel(int descriptor) : descriptor_(descriptor) {}

 private:
  friend class FileThread;
  int descriptor_;
  /// Jobs queued and not yet done.
  int pending_ = 0;
  /// A failed operation not yet reported: its errno, 0 when none.
  int failure_ = 0;
  /// The buffer of the read ahead once it is done, and what it brought.
  std::vector<char> read_buffer_;
  std::size_t read_count_ = 0;
  std::size_t read_mark_ = 0;
  int read_failure_ = 0;
};

class FileThread {
 public:
  /// Buffers queued for writing at once over all channels; a file filling its
  /// next one waits while this many are still on their way, which bounds the
  /// memory however many files are open.
  static constexpr int kMaxPendingWrites = 4;

  FileThread() = default;
  /// Does whatever is still queued, then ends the thread.
  ~FileThread();
  FileThread(const FileThread&) = delete;
  FileThread& operator=(const FileThread&) = delete;

  /// Queues the first `size` bytes of `bytes` for the channel's descriptor.
  void queue_write(FileChannel& channel, std::vector<char>&& bytes, std::size_t size);
  /// An empty buffer of `size` bytes to fill next: a written one where there
  /// is one. Waits while kMaxPendingWrites buffers are queued.
  std::vector<char> take_buffer(std::size_t size);

  /// Queues a read of at most `count` bytes into `buffer` from `at` on. It
  /// goes before any write queued: the program waits for it soon.
  void queue_read(FileChannel& channel, std::vector<char>&& buffer, std::size_t at, std::size_t count);
  struct ReadResult {
    std::vector<char> buffer;
    std::size_t count = 0;  // 0 at the end of the file
    /// Where the first end-of-file mark is among the bytes read, `count`
    /// when there is none: looking for it on this thread takes a pass over
    /// the bytes off the program's.
    std::size_t mark = 0;
    int error = 0;  // errno, 0 when none
  };
  /// Waits for the read queued for the channel and hands its buffer back.
  ReadResult take_read(FileChannel& channel);

  /// Queues the closing of a descriptor whose writes are all done. Closing a
  /// file just emptied and written again makes the kernel start writing it
  /// to disk, which the program need not wait for.
  void queue_close(int descriptor, std::string name);
  /// Waits until every descriptor queued for closing is closed.
  void settle();
  struct CloseFailure {
    int error = 0;  // errno
    std::string name;
  };
  /// The first closing that failed since the last call, if any.
  std::optional<CloseFailure> take_close_failure();

  /// Waits until every job queued for the channel is done.
  void finish(FileChannel& channel);
  /// The errno of a write of the channel that failed since the last call, 0
  /// when none; a failure is reported once.
  int take_failure(FileChannel& channel);

 private:
  enum class JobKind { kWrite, kRead, kClose };
  struct Job {
    JobKind kind;
    FileChannel* channel;  // none for a closing: its file is gone
    std::vector<char> bytes;
    std::size_t at;
    std::size_t size;
    int descriptor = -1;  // of a closing
    std::string name;     // of a closing
  };

  void push(Job job);
  /// Waits, under the lock, until `done`, having woken the thread for the
  /// writes queued without waking it.
  void wait_for_thread(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done);
  void serve();
  void carry_out(Job& job);
  void close_for_good(Job& job);
  void read_piece(Job& job);
  /// Keeps the first failure of the job's channel for the program.
  void note_failure(Job& job, int failure);
  void complete(Job& job);
  /// Writes all of it, or returns the errno that stopped it.
  static int write_all(int descriptor, const char* bytes, std::size_t size);

  std::mutex mutex_;
  std::condition_variable job_queued_;
  std::condition_variable job_done_;
  std::deque<Job> jobs_;
  int writes_pending_ = 0;
  int closes_pending_ = 0;
  std::optional<CloseFailure> close_failure_;
  /// Written buffers kept for filling again, so a long file allocates none;
  /// shared by all files, so that no more of them are kept than ever were
  /// in use at once.
  std::vector<std::vector<char>> spare_;
  bool stopping_ = false;
  // Started with the first job, so a program that opens no file has none.
  std::thread thread_;
};

}  // namespace chow
