#pragma once
// The thread that runs the local service's database work, and the answers it leaves behind.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace playgames {

class ServiceDatabase;

/// Runs jobs one at a time, in order, on its own thread, with the service database opened
/// there. A job returns the answer to run on the main thread; the owner collects finished
/// answers with TakeFinished. A frame never waits for a job.
class ServiceWorker {
public:
    /// What a job leaves for the main thread.
    using Answer = std::function<void()>;
    /// A job; `db` is null when the service database could not be opened.
    using Job = std::function<Answer(ServiceDatabase* db)>;

    explicit ServiceWorker(std::filesystem::path serviceDir);
    /// Finishes the jobs already queued, then stops the thread.
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    /// Queues `job` under `ticket`.
    void Post(uint64_t ticket, Job job);
    /// Moves out the answers of every finished job, in the order the jobs ran.
    std::vector<std::pair<uint64_t, Answer>> TakeFinished();
    /// Blocks until every job queued so far has run (tests and shut-down only).
    void WaitIdle();
    /// Why the database could not be opened (empty when it was, or not yet tried).
    std::string openError();

private:
    void Run();

    std::filesystem::path _serviceDir;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::pair<uint64_t, Job>> _jobs;
    std::vector<std::pair<uint64_t, Answer>> _finished;
    std::string _openError;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace playgames
