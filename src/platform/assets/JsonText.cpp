/*
 * Parses asset text in one pass and, when that throws, walks the same text again with an event
 * handler to learn where it failed. The handler keeps a stack of the open objects and arrays and
 * turns it into a field path at the moment of the error. The byte offset becomes a line and
 * column, the library's message loses its prefix, and the parts are joined into one string. Valid
 * text pays for the first pass only.
 */
#include "platform/assets/JsonText.h"

#include <vector>

namespace zr {

namespace {

// Walks the text a second time, after the parser refused it, to learn where it stopped: the
// field path at that point and the parser's own message.
class ErrorLocator final : public nlohmann::json_sax<Json> {
  public:
    std::string path;
    std::string message;
    std::size_t position = 0;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        // A key only comes inside an open object, so start_object has already pushed the frame
        // written here.
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception& e) override {
        position = at;
        message = e.what();
        path = CurrentPath();
        return false;
    }

  private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };
    std::vector<Frame> frames_;

    bool Value() {
        // The index counts finished elements, so at an error it is that of the element being read:
        // 2 once two values are done.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool Open(bool array) {
        frames_.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        if (!frames_.empty()) frames_.pop_back();
        // A closed container is itself one value of its parent, so the parent's index moves on
        // after the pop.
        return Value();
    }
    std::string CurrentPath() const {
        std::string text;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                text += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                if (!text.empty()) text += ".";
                text += frame.key;
            }
        }
        return text;
    }
};

// "line 6, column 19" for a byte offset.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    // Columns count bytes, not characters, and an offset past the end is taken as the end.
    position = std::min(position, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's message without its "[json.exception.parse_error.101] " prefix and the place,
// which the caller gives already.
std::string Plain(std::string message) {
    const auto close = message.find("] ");
    if (message.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        message = message.substr(close + 2);
    const auto colon = message.find(": ");
    if (message.rfind("parse error at ", 0) == 0 && colon != std::string::npos)
        message = message.substr(colon + 2);
    return message;
}

}  // namespace

JsonParseResult ParseJsonText(std::string_view text, const std::string& source) {
    std::string thrown;
    try {
        return {Json::parse(text, nullptr, true, true), {}};
    } catch (const Json::exception& e) {
        thrown = e.what();
    }
    ErrorLocator locator;
    if (Json::sax_parse(text, &locator, nlohmann::detail::input_format_t::json, true, true) ||
        locator.message.empty()) {
        locator.message = thrown;
    }
    std::string error = source + ": is not valid JSON (" + LineAndColumn(text, locator.position);
    if (!locator.path.empty()) error += ", field \"" + locator.path + "\"";
    error += "): " + Plain(locator.message);
    return {std::nullopt, std::move(error)};
}

}  // namespace zr
