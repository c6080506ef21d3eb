/*
 * Sends each text line to stdout while echo is on, and to every registered capture whether echo is
 * on or not.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool g_echo = true;
}

std::vector<Log::Capture*>& Log::captures() {
    // A function-local static is built on first use, so a capture made during static
    // initialisation still finds its list.
    static std::vector<Capture*> list;
    return list;
}

void Log::line(std::string_view text) {
    if (g_echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    for (Capture* c : captures()) c->lines_.emplace_back(text);
}

void Log::setEchoToStdout(bool echo) {
    g_echo = echo;
}
bool Log::echoToStdout() {
    return g_echo;
}

Log::Capture::Capture() {
    captures().push_back(this);
}
Log::Capture::~Capture() {
    // Unregistering here keeps line() from writing through a pointer to a dead capture.
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Log::Capture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int Log::Capture::count(std::string_view exactLine) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), exactLine));
}

}  // namespace engine
