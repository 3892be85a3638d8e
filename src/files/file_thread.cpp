/*
 * Runs one worker thread, started by the first queued job, that carries out the writes, reads and
 * closings of every channel. The program's side queues jobs under `mutex_` and waits on
 * `job_done_` through `wait_for_thread`. `serve` takes jobs from the front of `jobs_`, makes the
 * system call without the lock, then updates the counts and results under it. Reads go to the
 * front so that a waiting reader overtakes queued writes; writes and closings keep their order at
 * the back. Per-channel `pending_` lets one file wait for its own jobs alone.
 */
#include "files/file_thread.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "text/line_splitting.h"

namespace chow {

FileThread::~FileThread() {
  {
    std::lock_guard lock(mutex_);
    // `serve` returns only once `jobs_` is empty, so every job queued before this still runs.
    stopping_ = true;
  }
  job_queued_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FileThread::queue_write(FileChannel& channel, std::vector<char>&& bytes, std::size_t size) {
  push({JobKind::kWrite, &channel, std::move(bytes), 0, size, -1, {}});
}

void FileThread::queue_read(FileChannel& channel, std::vector<char>&& buffer, std::size_t at, std::size_t count) {
  push({JobKind::kRead, &channel, std::move(buffer), at, count, -1, {}});
}

void FileThread::queue_close(int descriptor, std::string name) {
  push({JobKind::kClose, nullptr, {}, 0, 0, descriptor, std::move(name)});
}

void FileThread::settle() {
  std::unique_lock lock(mutex_);
  // `closes_pending_` is raised in `push` and lowered in `complete`, so this waits for every
  // closing queued so far.
  wait_for_thread(lock, [&] { return closes_pending_ == 0; });
}

std::optional<FileThread::CloseFailure> FileThread::take_close_failure() {
  std::lock_guard lock(mutex_);
  return std::exchange(close_failure_, std::nullopt);
}

void FileThread::push(Job job) {
  // A write can wait for the next read, or for the program to wait for the
  // thread: one wake-up then serves them all.
  const bool wakes_thread = job.kind != JobKind::kWrite;
  {
    std::lock_guard lock(mutex_);
    // Starting the thread under the lock keeps two first pushes from each starting one.
    if (!thread_.joinable()) thread_ = std::thread(&FileThread::serve, this);
    if (job.channel != nullptr) ++job.channel->pending_;
    if (job.kind == JobKind::kClose) ++closes_pending_;
    if (job.kind == JobKind::kRead) {
      // With two writes queued and a read pushed, the read runs next unless the thread is already
      // mid-job.
      jobs_.push_front(std::move(job));
    } else {
      if (job.kind == JobKind::kWrite) ++writes_pending_;
      jobs_.push_back(std::move(job));
    }
  }
  if (wakes_thread) job_queued_.notify_one();
}

void FileThread::wait_for_thread(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done) {
  if (done()) return;
  // Writes are queued without a wake-up, so the thread may be asleep with work in `jobs_`.
  job_queued_.notify_one();
  job_done_.wait(lock, done);
}

std::vector<char> FileThread::take_buffer(std::size_t size) {
  std::unique_lock lock(mutex_);
  // With four writes queued this blocks until one completes, and that completion also returns its
  // buffer to `spare_`.
  wait_for_thread(lock, [&] { return writes_pending_ < kMaxPendingWrites; });
  std::vector<char> buffer;
  if (!spare_.empty()) {
    buffer = std::move(spare_.back());
    spare_.pop_back();
  }
  // A reused buffer keeps its old bytes; only the `size` given to `queue_write` is written from
  // it.
  buffer.resize(size);
  return buffer;
}

FileThread::ReadResult FileThread::take_read(FileChannel& channel) {
  std::unique_lock lock(mutex_);
  // Waits for every job of the channel, writes included, not only the read.
  wait_for_thread(lock, [&] { return channel.pending_ == 0; });
  return {std::move(channel.read_buffer_), channel.read_count_, channel.read_mark_,
          std::exchange(channel.read_failure_, 0)};
}

void FileThread::finish(FileChannel& channel) {
  std::unique_lock lock(mutex_);
  wait_for_thread(lock, [&] { return channel.pending_ == 0; });
}

int FileThread::take_failure(FileChannel& channel) {
  std::lock_guard lock(mutex_);
  return std::exchange(channel.failure_, 0);
}

void FileThread::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    job_queued_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything done
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocking during the system call lets the program keep queueing and taking buffers
    // meanwhile.
    lock.unlock();
    carry_out(job);
    lock.lock();
    complete(job);
    job_done_.notify_all();
  }
}

void FileThread::carry_out(Job& job) {
  switch (job.kind) {
    case JobKind::kClose:
      close_for_good(job);
      return;
    case JobKind::kRead:
      read_piece(job);
      return;
    case JobKind::kWrite:
      note_failure(job, write_all(job.channel->descriptor_, job.bytes.data(), job.size));
      return;
  }
}

void FileThread::close_for_good(Job& job) {
  // On Linux the descriptor is gone even when close fails, so no retry.
  if (::close(job.descriptor) == 0 || errno == EINTR) return;
  const int error = errno;
  std::lock_guard lock(mutex_);
  // Only the first failed closing is kept until `take_close_failure` clears it.
  if (!close_failure_) close_failure_ = CloseFailure{error, std::move(job.name)};
}

void FileThread::read_piece(Job& job) {
  FileChannel& channel = *job.channel;
  for (;;) {
    const ssize_t got = ::read(channel.descriptor_, job.bytes.data() + job.at, job.size);
    if (got < 0 && errno == EINTR) continue;
    // Only this thread touches the channel's read result until the job
    // completes under the lock.
    channel.read_failure_ = got < 0 ? errno : 0;
    channel.read_count_ = got < 0 ? 0 : static_cast<std::size_t>(got);
    const char* const bytes = job.bytes.data() + job.at;
    // The result fields are set before `complete` lowers `pending_`, so a waiter that sees zero
    // finds them filled.
    channel.read_mark_ = end_of_file_mark_in(bytes, channel.read_count_);
    return;
  }
}

void FileThread::note_failure(Job& job, int failure) {
  if (failure == 0) return;
  FileChannel& channel = *job.channel;
  std::lock_guard lock(mutex_);
  // The first failure is the one to report; what failed behind it followed
  // from it.
  if (channel.failure_ != 0) return;
  channel.failure_ = failure;
}

void FileThread::complete(Job& job) {
  if (job.kind == JobKind::kClose) {
    --closes_pending_;
    return;
  }
  FileChannel& channel = *job.channel;
  if (job.kind == JobKind::kWrite) {
    // Written buffers return to the shared pool that `take_buffer` draws from.
    spare_.push_back(std::move(job.bytes));
    --writes_pending_;
  } else if (job.kind == JobKind::kRead) {
    channel.read_buffer_ = std::move(job.bytes);
  }
  --channel.pending_;
}

int FileThread::write_all(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write of nothing would loop forever, so it counts as a full disk.
    if (written == 0) return ENOSPC;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace chow
