/*
 * Loads JSON files from the data folder and reads typed, range-checked values out of them,
 * gathering faults as messages instead of throwing on malformed input. A DataFile finds the
 * folder, checks the path, reads the text and parses it, then hands out a DataReader over the
 * result. Readers for children and elements point into the same document and share one error list,
 * each knowing its own JSON pointer path. A failed read records its fault and returns a usable
 * value, and a reader with no node stays silent, so one fault does not set off a chain of others.
 */
#include "engine/core/DataReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/PlainJsonParser.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kShownLength = 60;

/// A value as it appears in the file, shortened for the log.
std::string Shown(const json& value) {
  std::string text = value.dump();
  // The limit counts bytes and leaves out the dots, so a shortened value takes up to 63.
  if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
  return text;
}

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

/// JSON pointer escaping of one key: "~" -> "~0", "/" -> "~1".
std::string ChildPath(const std::string& parent, std::string_view name) {
  // A key "a/b" under "/x" becomes "/x/a~1b". Each character is looked at once, so a "~" written
  // by an escape is not escaped again.
  std::string path = parent + "/";
  for (const char c : name) {
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else
      path += c;
  }
  return path;
}

template <typename T>
std::string RangeText(std::string noun, T min, T max, T lowest, T highest, std::string (*text)(T)) {
  // A bound equal to the type's limit counts as no bound and is left out of the text: 1 to INT_MAX
  // reads "an integer >= 1".
  if (min != lowest && max != highest) return noun + " from " + text(min) + " to " + text(max);
  if (min != lowest) return noun + " >= " + text(min);
  if (max != highest) return noun + " <= " + text(max);
  return noun;
}

std::string IntText(int value) { return std::to_string(value); }

std::string IntExpectation(int min, int max) {
  return RangeText<int>("an integer", min, max, INT_MIN, INT_MAX, IntText);
}

std::string FloatExpectation(float min, float max) {
  return RangeText<float>("a number", min, max, DataReader::kLowest, DataReader::kHighest,
                          FloatText);
}

constexpr std::string_view kBoolExpectation = "true or false";
constexpr std::string_view kStringExpectation = "a string";
constexpr std::string_view kObjectExpectation = "an object";
constexpr std::string_view kArrayExpectation = "an array";

/// The in-range value nearest 0: what a failed required read returns.
template <typename T>
T SafeValue(T min, T max) {
  // The range 5..10 gives 5, -8..-3 gives -3 and -1..1 gives 0, so a caller that carries on after
  // a fault still holds a value within its own limits.
  if (min > T(0)) return min;
  if (max < T(0)) return max;
  return T(0);
}

// Takes only numbers stored as integers; 3.0 is held as a float and is refused rather than
// truncated.
std::optional<int> ToInt(const json& value, int min, int max) {
  long long whole = 0;
  if (value.is_number_unsigned()) {
    const auto u = value.get<unsigned long long>();
    // Anything above INT_MAX becomes INT_MAX + 1, which fails the range check below. A plain cast
    // of a huge unsigned value could turn negative and slip into a range that allows negatives.
    whole = u > static_cast<unsigned long long>(INT_MAX) ? static_cast<long long>(INT_MAX) + 1
                                                         : static_cast<long long>(u);
  } else if (value.is_number_integer()) {
    whole = value.get<long long>();
  } else {
    return std::nullopt;
  }
  if (whole < min || whole > max) return std::nullopt;
  return static_cast<int>(whole);
}

std::optional<float> ToFloat(const json& value, float min, float max) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  const auto narrowed = static_cast<float>(number);
  // The range is checked on the double, before rounding to float can move the value. The finite
  // check catches numbers too large for a float, such as 1e39.
  if (!std::isfinite(narrowed) || number < min || number > max) return std::nullopt;
  return narrowed;
}

std::optional<bool> ToBool(const json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

std::optional<std::string> ToString(const json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

// Starts a fresh error list and the empty path that stands for the root. The reader points at
// `root` without copying it, so the document must outlive this reader and those derived from it.
DataReader::DataReader(const json& root, std::string label)
    : DataReader(std::make_shared<Shared>(Shared{std::move(label), {}}), &root, "") {}

DataReader::DataReader(std::shared_ptr<Shared> shared, const json* node, std::string path)
    : shared_(std::move(shared)), node_(node), path_(std::move(path)) {}

// The expectation and the path are only spelled out when a read fails: building them for every
// field read was most of the cost of loading the level table.
template <typename T, typename PathOf, typename Expected, typename Convert>
T DataReader::Accept(const json* value, PathOf pathOf, Expected expected, T fallback,
                     Convert convert) const {
  // A null value is either an optional field left out or a fault Field has already reported, so
  // the fallback is returned without another message.
  if (value == nullptr) return fallback;
  std::optional<T> converted = convert(*value);
  if (!converted) {
    Report(pathOf(), "must be " + std::string(expected()) + " (got " + Shown(*value) + ")");
    return fallback;
  }
  return std::move(*converted);
}

bool DataReader::IsObject() const { return node_ != nullptr && node_->is_object(); }

bool DataReader::Has(std::string_view name) const {
  return IsObject() && node_->find(name) != node_->end();
}

// Returns a pointer into the document, or null when there is nothing to convert. `optional`
// silences only the report of a missing name; a node that is not an object is reported either way.
template <typename Expected>
const json* DataReader::Field(std::string_view name, Expected expected, bool optional) const {
  // No node means that an enclosing read failed, and that fault is already on the list.
  if (node_ == nullptr) return nullptr;
  if (!node_->is_object()) {
    Report(path_, "must be an object (got " + Shown(*node_) + ")");
    return nullptr;
  }
  const auto found = node_->find(name);
  if (found != node_->end()) return &*found;
  if (!optional)
    Report(ChildPath(path_, name), "is missing (expected " + std::string(expected()) + ")");
  return nullptr;
}

namespace {
auto IntExpected(int min, int max) {
  return [min, max] { return IntExpectation(min, max); };
}
auto FloatExpected(float min, float max) {
  return [min, max] { return FloatExpectation(min, max); };
}
auto Fixed(std::string_view expectation) {
  return [expectation] { return expectation; };
}
}  // namespace

// The return type is deduced, so this body has to stand above the methods that use it. The lambda
// keeps a view of `name`, so it must be called while the caller's text is alive, as Accept does.
auto DataReader::FieldPath(std::string_view name) const {
  return [this, name] { return ChildPath(path_, name); };
}

// A missing, mistyped or out-of-range field is reported and gives the in-range value nearest 0.
int DataReader::Int(std::string_view name, int min, int max) const {
  return Accept(Field(name, IntExpected(min, max), false), FieldPath(name), IntExpected(min, max),
                SafeValue(min, max), [&](const json& v) { return ToInt(v, min, max); });
}

// The fallback stands in for a missing field silently and for a wrong value with a report. It is
// returned as given, not checked against min and max.
int DataReader::IntOr(std::string_view name, int fallback, int min, int max) const {
  return Accept(Field(name, IntExpected(min, max), true), FieldPath(name), IntExpected(min, max),
                fallback, [&](const json& v) { return ToInt(v, min, max); });
}

float DataReader::Float(std::string_view name, float min, float max) const {
  return Accept(Field(name, FloatExpected(min, max), false), FieldPath(name),
                FloatExpected(min, max), SafeValue(min, max),
                [&](const json& v) { return ToFloat(v, min, max); });
}

float DataReader::FloatOr(std::string_view name, float fallback, float min, float max) const {
  return Accept(Field(name, FloatExpected(min, max), true), FieldPath(name),
                FloatExpected(min, max), fallback,
                [&](const json& v) { return ToFloat(v, min, max); });
}

bool DataReader::Bool(std::string_view name) const {
  return Accept(Field(name, Fixed(kBoolExpectation), false), FieldPath(name),
                Fixed(kBoolExpectation), false, ToBool);
}

bool DataReader::BoolOr(std::string_view name, bool fallback) const {
  return Accept(Field(name, Fixed(kBoolExpectation), true), FieldPath(name),
                Fixed(kBoolExpectation), fallback, ToBool);
}

std::string DataReader::String(std::string_view name) const {
  return Accept(Field(name, Fixed(kStringExpectation), false), FieldPath(name),
                Fixed(kStringExpectation), std::string(), ToString);
}

std::string DataReader::StringOr(std::string_view name, std::string_view fallback) const {
  return Accept(Field(name, Fixed(kStringExpectation), true), FieldPath(name),
                Fixed(kStringExpectation), std::string(fallback), ToString);
}

DataReader DataReader::At(std::string path, const json* node) const {
  return DataReader(shared_, node, std::move(path));
}

// Always returns a reader. When the field is missing or not an object, that reader has no node, so
// reads through it give their fallbacks and add no errors.
DataReader DataReader::Child(std::string_view name) const {
  std::string path = ChildPath(path_, name);
  const json* child = Field(name, Fixed(kObjectExpectation), false);
  if (child != nullptr && !child->is_object()) {
    Report(path, "must be an object (got " + Shown(*child) + ")");
    child = nullptr;
  }
  return At(std::move(path), child);
}

// Elements are not checked here; each gets its index as the last path step, such as "/levels/0",
// and reports its own faults when read. A missing or mistyped array gives an empty list.
std::vector<DataReader> DataReader::ElementsOf(const json* array, const std::string& path) const {
  std::vector<DataReader> elements;
  if (array == nullptr) return elements;
  if (!array->is_array()) {
    Report(path, "must be an array (got " + Shown(*array) + ")");
    return elements;
  }
  elements.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i)
    elements.push_back(At(path + "/" + std::to_string(i), &(*array)[i]));
  return elements;
}

std::vector<DataReader> DataReader::Array(std::string_view name) const {
  return ElementsOf(Field(name, Fixed(kArrayExpectation), false), ChildPath(path_, name));
}

std::vector<DataReader> DataReader::Elements() const { return ElementsOf(node_, path_); }

// Members come in key order, not file order, because nlohmann's default json keeps objects in a
// sorted map.
std::vector<std::pair<std::string, DataReader>> DataReader::Members() const {
  std::vector<std::pair<std::string, DataReader>> members;
  if (node_ == nullptr) return members;
  if (!node_->is_object()) {
    Report(path_, "must be an object (got " + Shown(*node_) + ")");
    return members;
  }
  for (const auto& [key, value] : node_->items())
    members.emplace_back(key, At(ChildPath(path_, key), &value));
  return members;
}

// The As methods convert this reader's own node, so Field is not involved and a reader without a
// node gives the safe value silently.
int DataReader::AsInt(int min, int max) const {
  return Accept(node_, SelfPath(), IntExpected(min, max), SafeValue(min, max),
                [&](const json& v) { return ToInt(v, min, max); });
}

float DataReader::AsFloat(float min, float max) const {
  return Accept(node_, SelfPath(), FloatExpected(min, max), SafeValue(min, max),
                [&](const json& v) { return ToFloat(v, min, max); });
}

bool DataReader::AsBool() const {
  return Accept(node_, SelfPath(), Fixed(kBoolExpectation), false, ToBool);
}

std::string DataReader::AsString() const {
  return Accept(node_, SelfPath(), Fixed(kStringExpectation), std::string(), ToString);
}

// Lets a caller add a fault of its own at this path. Without a node nothing is added, since the
// value it would complain about was never there.
void DataReader::Fail(std::string_view what) const {
  if (node_ != nullptr) Report(path_, what);
}

void DataReader::Report(const std::string& path, std::string_view what) const {
  // The empty path is spelled "the root", so a message about the whole document still names a
  // place.
  std::string message = shared_->label + ": " + (path.empty() ? std::string("the root") : path) +
                        " " + std::string(what);
  // The same fault read twice (several fields of a non-object) is one error.
  for (const std::string& known : shared_->errors)
    if (known == message) return;
  shared_->errors.push_back(std::move(message));
}

std::string DataReader::FirstError() const {
  return Ok() ? std::string() : shared_->errors.front();
}

void DataReader::LogErrors() const {
  for (const std::string& error : shared_->errors) Log::Error(error);
}

// ---------------------------------------------------------------------------------------------

DataFile::DataFile(std::string label, json value, std::string error)
    : label_(std::move(label)), json_(std::move(value)), error_(std::move(error)) {}

// The reader points into this DataFile's json_, so the DataFile must outlive it. After a failed
// load the reader has no node and its list already holds the load error, so that stays the one
// fault reported however many fields are read.
DataReader DataFile::Reader() const {
  if (Ok()) return DataReader(json_, label_);
  return DataReader(std::make_shared<DataReader::Shared>(DataReader::Shared{label_, {error_}}),
                    nullptr, "");
}

// Tries the environment variable, then a folder placed relative to the program, then a fixed
// fallback that is returned without checking that it exists.
fs::path DataFile::DataRoot() {
  std::error_code ec;
  // A variable set to the empty string counts as unset and gives no warning.
  if (const char* env = std::getenv("GRAINFALL_DATA_ROOT"); env != nullptr && *env != '\0') {
    const fs::path root(env);
    if (fs::is_directory(root, ec)) return root;
    Log::Warning("data: GRAINFALL_DATA_ROOT=" + root.string() +
                 " is not a folder; looking for the data folder beside the program");
  }
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For a program at /p/build/bin/game this is /p/data: two levels up from the program's folder.
    // The dots are resolved as text, without touching the disk.
    const fs::path beside = (exe.parent_path() / ".." / ".." / "data").lexically_normal();
    if (fs::is_directory(beside, ec)) return beside;
  }
#ifdef GRAINFALL_SOURCE_DIR
  return fs::path(GRAINFALL_SOURCE_DIR) / "data";
#else
  // Relative to the working directory of the process.
  return fs::path("data");
#endif
}

DataFile DataFile::Load(std::string_view relativePath) { return Load(DataRoot(), relativePath); }

namespace {

/// Why a caller's data path is refused, or nullopt when it stays inside the data folder.
std::optional<std::string> RefusedPath(std::string_view relativePath) {
  if (relativePath.empty()) return "no file name given";
  // System calls end a path at the first NUL, so the file opened would not be the one named here.
  if (relativePath.find('\0') != std::string_view::npos)
    return "refused: the path holds a NUL byte";
  const fs::path path(relativePath);
  // Joining a rooted path with operator/ would discard the data folder and keep only that path.
  if (path.has_root_path()) return "refused: data paths are relative to the data folder";
  // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though it
  // would lead back inside.
  for (const fs::path& part : path)
    if (part == "..") return "refused: a data path must stay inside the data folder";
  return std::nullopt;
}

/// How deep arrays and objects nest in `text`, counted without parsing it (brackets inside strings
/// do not count), stopping as soon as `limit` is passed.
size_t NestingDepth(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escaped character ends nothing: in "a\"[" the inner quote is skipped and the bracket
      // still counts as text.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    // "[[1],[2]]" reaches depth 2, not 3, since the first inner array closes before the second
    // opens. A closing bracket with no opener is ignored, which keeps the unsigned depth from
    // wrapping below 0.
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0) --depth;
    if (deepest > limit) break;
  }
  return deepest;
}

}  // namespace

std::optional<std::string> DataFile::ReadText(std::string_view relativePath, std::string& error) {
  return ReadText(DataRoot(), relativePath, error);
}

// Returns the whole file, or nullopt with `error` filled in. `error` is left untouched on success.
std::optional<std::string> DataFile::ReadText(const fs::path& root, std::string_view relativePath,
                                              std::string& error) {
  const std::string label = LabelOf(relativePath);
  if (auto refused = RefusedPath(relativePath)) {
    error = label + ": " + *refused;
    return std::nullopt;
  }
  const fs::path file = root / fs::path(relativePath);
  std::error_code ec;
  // With an error code these checks do not throw; one that fails, say for lack of permission, is
  // reported as file not found.
  if (!fs::exists(file, ec)) {
    error = label + ": file not found (" + file.string() + ")";
    return std::nullopt;
  }
  if (!fs::is_regular_file(file, ec)) {
    error = label + ": not a file (" + file.string() + ")";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = label + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  // Read in large chunks: a character at a time was a tenth of the cost of loading the levels.
  std::string text;
  std::array<char, 1 << 16> chunk;
  // The last read usually comes up short and fails, yet gcount still holds its bytes. A file of
  // 65546 bytes gives 65536, then 10, then 0, which ends the loop.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  // Reaching the end also sets the fail bit, so only the bad bit tells a real read error from a
  // normal finish.
  if (in.bad()) {
    error = label + ": reading failed (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  return text;
}

DataFile DataFile::Load(const fs::path& root, std::string_view relativePath) {
  std::string error;
  std::optional<std::string> text = ReadText(root, relativePath, error);
  // The nullptr becomes a JSON null that only fills the place of the document; the error text
  // marks the load as failed.
  if (!text) return DataFile(LabelOf(relativePath), nullptr, std::move(error));
  return Parse(*text, LabelOf(relativePath));
}

// Malformed text comes back as a DataFile carrying an error, not as an exception. The depth check
// has to come before both parsers.
DataFile DataFile::Parse(std::string_view text, std::string label) {
  // A document nested thousands deep would exhaust the stack when it is parsed or freed.
  if (NestingDepth(text, kMaxNesting) > kMaxNesting)
    return DataFile(label, nullptr,
                    label + ": invalid JSON: arrays and objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
  // The game's own files are plain JSON that a quick parser takes in a fraction of the time;
  // whatever it does not take is parsed, and its faults worded, by the library.
  if (std::optional<json> plain = PlainJsonParser::Parse(text)) return DataFile(label, std::move(*plain), "");
  try {
    return DataFile(label, json::parse(text.begin(), text.end()), "");
  } catch (const json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
    std::string what = e.what();
    // The prefix is cut only when the message starts with it. Erasing up to end + 2 takes the
    // bracket and the space too, so the text then begins at "parse error at line".
    if (const auto end = what.find("] ");
        what.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
      what.erase(0, end + 2);
    return DataFile(label, nullptr, label + ": invalid JSON: " + what);
  }
}

}  // namespace engine
