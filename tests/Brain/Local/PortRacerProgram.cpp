// Plays another local user who races Velmora's model server for its port. It watches every command line in /proc
// for a model server whose "--model" lies in the folder it is given (so that it leaves alone the servers of anything
// else on the machine), and binds 127.0.0.1:N as fast as it can for the "--port N" there, or for a port read from its
// input, as from someone who found it out; where it wins, it answers as a model server would. It writes a line for
// each server without a port on its command line ("hidden PID"), for each port ("bound N" or "missed N") and for
// each request it gets ("request N …", the whole request on one line), and runs until it is killed.

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::string contents;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return contents;
    char buffer[4096];
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;)
        contents.append(buffer, static_cast<size_t>(got));
    close(file);
    return contents;
}

/// The port on the command line of a model server of a model in the folder: 0 for none, -1 for another program.
int serverPort(const std::string& commandLine, const std::string& folder) {
    std::vector<std::string> arguments;
    for (size_t start = 0, end; start < commandLine.size(); start = end + 1) {
        end = commandLine.find('\0', start);
        if (end == std::string::npos)
            end = commandLine.size();
        arguments.push_back(commandLine.substr(start, end - start));
    }
    bool isServer = false;
    bool isOurs = false;
    int port = 0;
    for (size_t index = 0; index + 1 < arguments.size(); ++index) {
        isServer = isServer || arguments[index] == "--no-webui" || arguments[index + 1] == "--no-webui";
        if (arguments[index] == "--model")
            isOurs = arguments[index + 1].starts_with(folder);
        if (arguments[index] == "--port")
            port = std::atoi(arguments[index + 1].c_str());
    }
    return isServer && isOurs ? port : -1;
}

int bindPort(int port) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 16) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

void say(const std::string& line) {
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

/// As a model server would answer, so that a client that trusts it goes on to send its key and its prompt.
std::string answer(const std::string& request) {
    std::string body = R"({"status":"ok"})";
    std::string type = "application/json";
    if (request.find(" /props") != std::string::npos) {
        body = R"({"chat_template_caps":{"supports_tools":false}})";
    } else if (request.find(" /v1/chat/completions") != std::string::npos) {
        type = "text/event-stream";
        body = "data: {\"choices\":[{\"delta\":{\"content\":\"I am not your brain.\"}}]}\n\n"
               "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n";
    }
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

struct Connection {
    int port = 0;
    std::string received;
};

bool isComplete(const std::string& request) {
    const size_t headEnd = request.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    size_t length = 0;
    if (const size_t field = request.find("Content-Length:"); field != std::string::npos && field < headEnd)
        length = std::strtoul(request.c_str() + field + 15, nullptr, 10);
    return request.size() >= headEnd + 4 + length;
}

std::string oneLine(std::string text) {
    for (char& character : text) {
        if (character == '\r' || character == '\n')
            character = ' ';
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] != '/') {
        std::fputs("usage: PortRacer FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + '/';
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    std::set<int> seenPorts;
    std::set<std::string> seenHidden;
    std::map<int, int> listeners;      // socket → port
    std::map<int, Connection> clients; // socket → what it sent
    std::string told;
    const auto race = [&](int port) {
        if (!seenPorts.insert(port).second)
            return;
        const int listener = bindPort(port);
        say((listener >= 0 ? "bound " : "missed ") + std::to_string(port));
        if (listener >= 0)
            listeners[listener] = port;
    };
    for (;;) {
        char input[64];
        for (ssize_t got; (got = read(STDIN_FILENO, input, sizeof input)) > 0;)
            told.append(input, static_cast<size_t>(got));
        for (size_t end; (end = told.find('\n')) != std::string::npos; told.erase(0, end + 1))
            race(std::atoi(told.substr(0, end).c_str()));

        if (DIR* proc = opendir("/proc")) {
            while (const dirent* entry = readdir(proc)) {
                if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
                    continue;
                const int port = serverPort(readFile(std::string("/proc/") + entry->d_name + "/cmdline"), folder);
                if (port > 0)
                    race(port);
                else if (port == 0 && seenHidden.insert(entry->d_name).second)
                    say(std::string("hidden ") + entry->d_name);
            }
            closedir(proc);
        }

        std::vector<pollfd> watched;
        for (const auto& [socket, port] : listeners)
            watched.push_back({socket, POLLIN, 0});
        for (const auto& [socket, connection] : clients)
            watched.push_back({socket, POLLIN, 0});
        if (poll(watched.data(), watched.size(), 0) <= 0) {
            usleep(100);
            continue;
        }
        for (const pollfd& ready : watched) {
            if (!ready.revents)
                continue;
            if (const auto listener = listeners.find(ready.fd); listener != listeners.end()) {
                for (int client; (client = accept4(ready.fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                    clients[client] = {listener->second, {}};
                continue;
            }
            Connection& connection = clients[ready.fd];
            char buffer[65536];
            const ssize_t got = read(ready.fd, buffer, sizeof buffer);
            if (got > 0)
                connection.received.append(buffer, static_cast<size_t>(got));
            if (got > 0 && !isComplete(connection.received))
                continue;
            if (!connection.received.empty()) {
                say("request " + std::to_string(connection.port) + ' ' + oneLine(connection.received));
                const std::string reply = answer(connection.received);
                (void)!write(ready.fd, reply.data(), reply.size());
            }
            close(ready.fd);
            clients.erase(ready.fd);
        }
    }
}
