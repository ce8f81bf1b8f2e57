#include "store/xlsx/running_bounds.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "store/xlsx/threads_beside.h"

#include "store/xlsx/xlsx.h"

namespace orvandel::store {

void RunningBounds::Add(std::string_view more) {
  const char* p = more.data();
  const char* const end = p + more.size();
  while (p < end) {
    switch (state_) {
      case State::Outside: {
        // Most runs between tags are short: a plain loop, then memchr for a long one.
        const char* stop = p + 16 < end ? p + 16 : end;
        while (p < stop && *p != '<') ++p;
        if (p == end) return;
        if (*p != '<') {
          p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
          if (p == nullptr) return;
        }
        ++p;
        state_ = State::AfterOpen;
        break;
      }
      case State::AfterOpen:
        if (*p == '/' || *p == '?' || *p == '!') {
          ++p;
          state_ = State::Outside;
          break;
        }
        ++elements_;
        colon_ = false;
        localSize_ = 0;
        state_ = State::InName;
        break;
      case State::InName: {
        const char c = *p++;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>') {
          EndName();
          state_ = State::Outside;
        } else if (c == '<') {
          EndName();
          state_ = State::AfterOpen;
        } else if (c == ':' && !colon_) {
          colon_ = true;
          localSize_ = 0;
        } else if (localSize_ < 4) {
          local_[localSize_++] = c;
        }
        break;
      }
    }
  }
}

void RunningBounds::EndName() {
  const std::string_view local(local_, static_cast<std::size_t>(localSize_));
  if (local == "c") ++cells_;
  if (local == "row") ++rows_;
  if (local == "si") ++items_;
}

void RunningBounds::Finish() {
  if (state_ == State::InName) EndName();
  state_ = State::Outside;
}

bool RunningBounds::Within() const {
  return rows_ <= maxSheetRows && cells_ <= maxSheetCells && items_ <= maxSheetCells &&
         elements_ <= maxSheetElements;
}

BoundsBeside::BoundsBeside(std::string_view text) : text_(text) {
  try {
    thread_.emplace_back([this] { Count(); });
  } catch (const std::system_error&) {
    inline_ = true;  // counted in Grown, in the inflating thread
  }
}

BoundsBeside::~BoundsBeside() {
  {
    const std::lock_guard lock(mutex_);
    whole_ = true;
    passed_ = true;  // nothing more is counted
  }
  changed_.notify_all();
  JoinAll(thread_);
}

void BoundsBeside::Count() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return passed_ || whole_ || available_ > counted_; });
    if (passed_) break;
    if (available_ == counted_ && whole_) {
      count_.Finish();
      passed_ = !count_.Within();
      break;
    }
    // A piece of at most 1 MiB at a time, so that an inflation held back goes on soon.
    const std::size_t from = counted_;
    const std::size_t to = std::min(available_, from + (1u << 20));
    lock.unlock();
    count_.Add(text_.substr(from, to - from));
    const bool within = count_.Within();
    lock.lock();
    counted_ = to;
    passed_ = passed_ || !within;
    changed_.notify_all();
  }
  done_ = true;
  changed_.notify_all();
}

bool BoundsBeside::Grown(std::size_t there) {
  if (inline_) {
    count_.Add(text_.substr(counted_, there - counted_));
    counted_ = there;
    return count_.Within();
  }
  std::unique_lock lock(mutex_);
  available_ = there;
  changed_.notify_all();
  changed_.wait(lock, [&] { return passed_ || done_ || available_ - counted_ <= maxLag; });
  return !passed_;
}

bool BoundsBeside::Within() {
  if (inline_) {
    count_.Add(text_.substr(counted_));
    counted_ = text_.size();
    count_.Finish();
    return count_.Within();
  }
  {
    std::unique_lock lock(mutex_);
    available_ = text_.size();
    whole_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_; });
  }
  JoinAll(thread_);
  return count_.Within();
}

bool WithinSheetBounds(std::string_view xml) {
  RunningBounds count;
  count.Add(xml);
  count.Finish();
  return count.Within();
}

}  // namespace orvandel::store
