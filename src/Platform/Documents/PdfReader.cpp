/*
 * Gets the text of PDFs from a PdfText child process over a socket pair. text() starts the process
 * when none runs, sends one request and waits for its answer through exchange(). Without a
 * complete answer it ends the process, and the next call starts a new one. m_process is 0 exactly
 * while there is no child; m_socket counts only when there is one.
 */
#include "Platform/Documents/PdfReader.h"

#include "Platform/Modules/Modules.h"
#include "Support/Process.h"

#include <QDeadlineTimer>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

constexpr std::chrono::seconds longestWait{30};
constexpr int millisecondsBetweenStopChecks = 50;

} // namespace

Result<QString> PdfReader::text(const QString& path, int pages, const std::stop_token& stop) {
    if (m_process == 0 && !start())
        return fail(Failure::unavailable("The PDF reader could not be started."));
    // For one page of /tmp/a.pdf the request is "1 /tmp/a.pdf" and a NUL.
    const auto answer = exchange(QByteArray::number(pages) + ' ' + path.toUtf8() + '\0', stop);
    // A process that still owes an answer cannot be kept: its late text would be taken for the
    // answer to the next request.
    if (!answer)
        end();
    if (stop.stop_requested())
        return fail(Failure::cancelled());
    // A "-" means that this file failed; the process stays for the next one.
    if (!answer || !answer->startsWith('+'))
        return fail(path + " cannot be read.");
    return QString::fromUtf8(answer->mid(1));
}

bool PdfReader::start() {
    std::array<int, 2> sockets{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets.data()) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates lack the close-on-exec flag, so they alone stay open in the child.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    QByteArray program = (Modules::folder() + "/PdfText").toUtf8();
    const std::array<char*, 2> arguments{program.data(), nullptr};
    QByteArrayList variables;
    std::vector<char*> environment;
    // The list owns the bytes that the pointers refer to, so it has to live until the spawn.
    for (const QString& variable : Process::childEnvironment().toStringList())
        environment.push_back(variables.emplace_back(variable.toLocal8Bit()).data());
    environment.push_back(nullptr);
    pid_t process = 0;
    const int error = posix_spawn(&process, arguments[0], &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this end stayed open here, the child's death would not show as the end of the stream.
    close(sockets[1]);
    if (error != 0) {
        close(sockets[0]);
        return false;
    }
    m_process = process;
    m_socket = sockets[0];
    return true;
}

void PdfReader::end() {
    if (m_process == 0)
        return;
    close(m_socket);
    kill(m_process, SIGKILL);
    // Reaps the child, which would otherwise remain a zombie, and marks the reader as not started.
    waitpid(std::exchange(m_process, 0), nullptr, 0);
}

std::optional<QByteArray> PdfReader::exchange(const QByteArray& request, const std::stop_token& stop) const {
    // MSG_NOSIGNAL turns writing to a dead child into an error instead of a SIGPIPE that would end
    // this process.
    if (send(m_socket, request.constData(), request.size(), MSG_NOSIGNAL) != request.size())
        return std::nullopt;
    QByteArray answer;
    std::array<char, 16 << 10> buffer{};
    const QDeadlineTimer deadline(longestWait);
    while (!stop.stop_requested() && !deadline.hasExpired()) {
        // Short waits, so that a stop request is noticed within about 50 ms.
        if (pollfd readable{m_socket, POLLIN, 0}; poll(&readable, 1, millisecondsBetweenStopChecks) <= 0)
            continue;
        const auto length = read(m_socket, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        // Only one request is ever under way and PdfText removes NULs from the text, so a NUL can
        // only be the end of the answer.
        if (answer.append(buffer.data(), length).endsWith('\0'))
            return answer.chopped(1);
    }
    return std::nullopt;
}
