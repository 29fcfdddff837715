/*
 * Runs queued database jobs on one thread: Post adds a job, Run takes it, and the answer it
 * returns waits in _finished until TakeFinished moves it out. One mutex guards the queue, the
 * finished list and the flags, and is released while a job runs, so posting and collecting don't
 * wait for the database.
 */
#include "platform/playgames/local/ServiceWorker.h"

#include "platform/playgames/local/ServiceDatabase.h"

namespace playgames {

// _thread is declared last, so the mutex, conditions and queue exist before Run uses them.
ServiceWorker::ServiceWorker(std::filesystem::path serviceDir)
    : _serviceDir(std::move(serviceDir)), _thread([this] { Run(); }) {}

// Answers not taken by then are destroyed without being called.
ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ServiceWorker::Post(uint64_t ticket, Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.emplace_back(ticket, std::move(job));
    }
    _wake.notify_one();
}

std::vector<std::pair<uint64_t, ServiceWorker::Answer>> ServiceWorker::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

void ServiceWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

std::string ServiceWorker::openError() {
    std::lock_guard lock(_mutex);
    return _openError;
}

void ServiceWorker::Run() {
    std::unique_ptr<ServiceDatabase> db;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) {
            break;  // stopping, and every queued job has run
        }
        auto [ticket, job] = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        if (!db) {
            // Opened here, so the file is only ever touched from this thread; a file that
            // could not be opened is tried again with the next job.
            std::string error;
            db = ServiceDatabase::Open(_serviceDir, error);
            std::lock_guard errorLock(_mutex);
            _openError = error;
        }
        Answer answer = job(db.get());
        // The answer is stored and _busy cleared under one lock, so once WaitIdle returns,
        // TakeFinished can collect it.
        lock.lock();
        _finished.emplace_back(ticket, std::move(answer));
        _busy = false;
        if (_jobs.empty()) {
            _idle.notify_all();
        }
    }
    lock.unlock();
    db.reset();
    _idle.notify_all();
}

}  // namespace playgames
