/*
 * Sends each log line to the terminal, if its kind and the two flags allow it, and then to every
 * registered sink in the order of registration. Sinks join the shared list when constructed and
 * leave it when destroyed. The write runs on the caller's thread, so a slow sink holds up whoever
 * logs.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool g_echo = true;
bool g_verbose = false;
}  // namespace

std::vector<Log::Sink*>& Log::sinks() {
    // Built on first use, so a sink that is itself a static object can register during start-up
    // and still finds the list when it is destroyed.
    static std::vector<Sink*> list;
    return list;
}

void Log::write(Kind kind, std::string_view text) {
    if (g_echo && (kind != Kind::Detail || g_verbose)) {
        std::FILE* out = kind == Kind::Warning || kind == Kind::Error ? stderr : stdout;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
    }
    for (Sink* s : sinks()) s->write(kind, text);
}

void Log::setEchoToStdout(bool echo) {
    g_echo = echo;
}
bool Log::echoToStdout() {
    return g_echo;
}
void Log::setVerbose(bool verbose) {
    g_verbose = verbose;
}
bool Log::verbose() {
    return g_verbose;
}

Log::Sink::Sink() {
    sinks().push_back(this);
}
Log::Sink::~Sink() {
    auto& list = sinks();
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
