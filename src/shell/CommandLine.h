#pragma once
// What the command line asks before any window opens: --help, --version, a usage error, and
// whether there is a display to open a window on.

#include <QString>
#include <QStringList>

#include <functional>

struct CommandLine {
    /// True when the program answers on the terminal and exits instead of starting.
    bool answer = false;
    /// True when the answer is an error, printed on standard error.
    bool error = false;
    /// The exit status of the answer: 2 for a usage error, 1 for a missing display.
    int status = 0;
    /// What to print.
    QString text;

    /// Reads `argc`/`argv`. Qt's own options are accepted and left to Qt.
    static CommandLine read(int argc, char** argv);
    /// The same on a list of arguments (the program's name first), with the environment read
    /// through `env`.
    static CommandLine read(const QStringList& arguments,
                            const std::function<QByteArray(const char*)>& env);
};
