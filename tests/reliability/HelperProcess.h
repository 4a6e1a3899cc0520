#pragma once
// Starts the reliability tests' helper program and reads what it says, line by line.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace reliability {

/// The helper program built with the tests.
inline QString helperProgram() {
    return QStringLiteral(OMBRINA_VAULT_HELPER);
}

/// One run of the helper with its standard output on a pipe. Killed and reaped when it goes
/// away, so a failing test leaves no process behind.
class HelperProcess {
  public:
    explicit HelperProcess(const QStringList& arguments) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        QList<QByteArray> native{QFile::encodeName(helperProgram())};
        for (const QString& argument : arguments)
            native.append(QFile::encodeName(argument));
        std::vector<char*> argv;
        for (QByteArray& a : native)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        m_out = pipe[0];
    }
    ~HelperProcess() {
        kill();
        if (m_out >= 0) ::close(m_out);
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    bool started() const { return m_pid > 0; }

    /// The next line it says; nothing at its end or when nothing comes within `limit`.
    std::optional<QByteArray> line(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n');
            if (end >= 0) {
                const QByteArray one = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                return one;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd ready{m_out, POLLIN, 0};
            if (::poll(&ready, 1, int(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            m_buffer.append(chunk, n);
        }
    }

    /// Everything it said that was not read yet, up to its end (call after it ended).
    QList<QByteArray> rest() {
        QList<QByteArray> lines;
        while (auto one = line(std::chrono::seconds(20)))
            lines.append(*one);
        return lines;
    }

    /// True while it runs; reaps it once it ended.
    bool running() {
        if (m_pid <= 0) return false;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == 0) return true;
        m_pid = -1;
        m_status = status;
        return false;
    }

    /// Its exit status as waitpid gives it, once it ended.
    int status() const { return m_status; }

    /// Kills it with SIGKILL and reaps it; harmless when it already ended.
    void kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        reap();
    }

    /// Waits for it to end; its exit status as waitpid gives it.
    int reap() {
        if (m_pid > 0) ::waitpid(m_pid, &m_status, 0);
        m_pid = -1;
        return m_status;
    }

  private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = 0;
    QByteArray m_buffer;
};

} // namespace reliability

/// Temporary files left anywhere in the vault by writes cut short.
inline int leftoverTemporaryFiles(const QString& vault) {
    int count = 0;
    QDirIterator it(vault, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next().section(u'/', -1).startsWith(QLatin1String(".ombrina-"))) ++count;
    return count;
}
