/*
 * Runs queued writes and truncations on one background thread, which the first push starts.
 * Callers queue jobs under the mutex. serve takes them in order and drops the lock while it
 * carries one out. It then puts the buffer back on the channel's spare list and signals job_done_.
 * take_buffer and finish wait on job_done_ until the overall or per-channel count falls. The
 * destructor sets stopping_ and joins, and the thread ends only once the queue is empty.
 */
#include "platform/write_behind.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace chow {

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that serve cannot miss it between checking its condition and waiting;
    // serve still drains the remaining jobs first.
    stopping_ = true;
  }
  job_queued_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WriteBehind::queue_emptying(WriteChannel& channel) { push({&channel, {}, 0, true}); }

void WriteBehind::queue(WriteChannel& channel, std::vector<char>&& bytes, std::size_t size) {
  push({&channel, std::move(bytes), size, false});
}

void WriteBehind::push(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread(&WriteBehind::serve, this);
    // pending_ counts emptying jobs too, so finish also waits for a queued truncation; only data
    // buffers count toward kMaxPending.
    ++job.channel->pending_;
    if (!job.empties_file) ++buffers_pending_;
    jobs_.push_back(std::move(job));
  }
  job_queued_.notify_one();
}

std::vector<char> WriteBehind::take_buffer(WriteChannel& channel, std::size_t size) {
  std::unique_lock lock(mutex_);
  // The limit covers all channels: with 8 buffers in flight anywhere, every caller waits here.
  job_done_.wait(lock, [&] { return buffers_pending_ < kMaxPending; });
  std::vector<char> buffer;
  if (!channel.spare_.empty()) {
    buffer = std::move(channel.spare_.back());
    channel.spare_.pop_back();
  }
  buffer.resize(size);
  return buffer;
}

void WriteBehind::finish(WriteChannel& channel) {
  std::unique_lock lock(mutex_);
  job_done_.wait(lock, [&] { return channel.pending_ == 0; });
}

WriteBehind::Failure WriteBehind::take_failure(WriteChannel& channel) {
  std::lock_guard lock(mutex_);
  return {std::exchange(channel.failure_, 0), channel.failure_while_emptying_};
}

void WriteBehind::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    job_queued_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocking during the write lets callers fill and queue further buffers in the meantime.
    lock.unlock();
    carry_out(job);
    lock.lock();
    WriteChannel& channel = *job.channel;
    if (!job.empties_file) {
      channel.spare_.push_back(std::move(job.bytes));
      --buffers_pending_;
    }
    --channel.pending_;
    job_done_.notify_all();
  }
}

void WriteBehind::carry_out(Job& job) {
  WriteChannel& channel = *job.channel;
  const int failure = job.empties_file ? (::ftruncate(channel.descriptor_, 0) == 0 ? 0 : errno)
                                       : write_all(channel.descriptor_, job.bytes.data(), job.size);
  if (failure == 0) return;
  std::lock_guard lock(mutex_);
  // The first failure is the one to report; what failed behind it followed
  // from it.
  if (channel.failure_ != 0) return;
  channel.failure_ = failure;
  channel.failure_while_emptying_ = job.empties_file;
}

int WriteBehind::write_all(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write that takes no bytes would otherwise make this loop spin; it is reported as a full
    // disk.
    if (written == 0) return ENOSPC;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace chow
