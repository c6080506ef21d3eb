#pragma once
// The game's diagnostic log: plain text lines with no level or prefix. Engine errors go to the same log.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    // Writes one line to every sink (stdout by default).
    static void line(std::string_view text);
    // Engine-side errors: same log, same plain form, so tests and players see one stream.
    static void error(std::string_view text) { line(text); }

    // Replaces the default stdout sink (for example to silence a benchmark). Returns the previous state.
    static void setEchoToStdout(bool echo);
    static bool echoToStdout();

    // Captures every line written while the capture lives (tests read them back).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& lines() const { return lines_; }
        bool contains(std::string_view text) const;  // any line containing text
        int count(std::string_view exactLine) const;
        void clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<std::string> lines_;
    };

private:
    static std::vector<Capture*>& captures();
};

}  // namespace engine
