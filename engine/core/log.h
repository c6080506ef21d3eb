#pragma once
// The game's diagnostic log: plain text lines with no level or prefix. Engine errors go to the same log.
// Every line reaches the captures (tests read them) and the sinks (the log file) as written. The
// terminal shows a run's results on stdout and warnings and errors on stderr; the other lines, the
// design's diagnostics, only when verbose.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Kind { Detail, Result, Warning, Error };

    // A diagnostic line: the log, and the terminal only when verbose.
    static void line(std::string_view text) { write(Kind::Detail, text); }
    // What a run ends with (its figures, where its record went): always on stdout.
    static void result(std::string_view text) { write(Kind::Result, text); }
    // Something the player may want to know went wrong or was replaced: always on stderr.
    static void warning(std::string_view text) { write(Kind::Warning, text); }
    // Engine-side errors: same log, same plain form, and always on stderr.
    static void error(std::string_view text) { write(Kind::Error, text); }
    static void write(Kind kind, std::string_view text);

    // Turns the terminal off or on (tests and benchmarks silence it); the captures and sinks still get
    // every line. Returns nothing; echoToStdout() tells the present state.
    static void setEchoToStdout(bool echo);
    static bool echoToStdout();
    // With verbose the terminal shows the diagnostic lines too (--verbose).
    static void setVerbose(bool verbose);
    static bool verbose();

    // Gets every line while it lives, with its kind (the log file is one).
    class Sink {
    public:
        Sink();
        virtual ~Sink();
        Sink(const Sink&) = delete;
        Sink& operator=(const Sink&) = delete;
        virtual void write(Kind kind, std::string_view text) = 0;
    };

    // Captures every line written while the capture lives (tests read them back).
    class Capture : public Sink {
    public:
        const std::vector<std::string>& lines() const { return lines_; }
        bool contains(std::string_view text) const;  // any line containing text
        int count(std::string_view exactLine) const;
        void clear() { lines_.clear(); }
        void write(Kind, std::string_view text) override { lines_.emplace_back(text); }

    private:
        std::vector<std::string> lines_;
    };

private:
    static std::vector<Sink*>& sinks();
};

}  // namespace engine
