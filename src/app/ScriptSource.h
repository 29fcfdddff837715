#pragma once
// Where the automation driver reads its script from: a file, standard input or a text in memory.

#include <functional>
#include <istream>
#include <memory>
#include <string>

/// Hands out the lines of a script one at a time.
class ScriptSource {
public:
    enum class Read {
        Line,     // `line` holds the next line (without its line break)
        End,      // the script has no more lines
        Stopped,  // the run was asked to stop while waiting for a line
        Failed,   // the script could not be read; `error` says why
    };

    virtual ~ScriptSource() = default;
    virtual Read Next(std::string& line) = 0;
    /// Why the last Next answered Failed.
    const std::string& error() const { return _error; }

protected:
    std::string _error;
};

/// The lines of a stream (tests and scripts held in memory).
class StreamScriptSource final : public ScriptSource {
public:
    explicit StreamScriptSource(std::unique_ptr<std::istream> stream);
    Read Next(std::string& line) override;

private:
    std::unique_ptr<std::istream> _stream;
};

/// The lines of a file descriptor: a script file, a pipe or a terminal. While no line is
/// there it waits in short slices, asking `stopRequested` between them, so a stop signal ends
/// the wait at once even when nothing more is ever written.
class DescriptorScriptSource final : public ScriptSource {
public:
    /// Takes ownership of `fd` when `owned`.
    DescriptorScriptSource(int fd, bool owned, std::function<bool()> stopRequested);
    ~DescriptorScriptSource() override;
    DescriptorScriptSource(const DescriptorScriptSource&) = delete;
    DescriptorScriptSource& operator=(const DescriptorScriptSource&) = delete;

    /// Opens the script file at `path`; null with `error` set when it cannot be read as a
    /// script (missing, unreadable, or a folder).
    static std::unique_ptr<DescriptorScriptSource> OpenFile(const std::string& path,
                                                            std::function<bool()> stopRequested,
                                                            std::string& error);

    Read Next(std::string& line) override;

private:
    int _fd;
    bool _owned;
    std::function<bool()> _stopRequested;
    std::string _pending;
    bool _atEnd = false;
};
