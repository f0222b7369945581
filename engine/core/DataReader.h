#pragma once
#include <climits>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A cursor over one JSON node of a data file, reading fields with checks and collecting clear
/// errors instead of throwing: "data/levels.json: /levels/17/bombsAmount must be an integer >= 0
/// (got -1)". Readers made from one another (Child, Array, Members) share one error list.
///
/// A failed read reports once and returns a safe value: the fallback of the *Or forms, otherwise
/// the value nearest 0 in range, "" or false. Reading below a node that failed (a missing child)
/// returns those values without piling up further errors.
///
/// The reader points into the JSON it was made from, which must outlive it.
class DataReader {
 public:
  /// The root reader of a document; `label` names the file in every error ("data/levels.json").
  DataReader(const nlohmann::json& root, std::string label);

  bool Has(std::string_view name) const;

  int Int(std::string_view name, int min = INT_MIN, int max = INT_MAX) const;
  int IntOr(std::string_view name, int fallback, int min = INT_MIN, int max = INT_MAX) const;
  float Float(std::string_view name, float min = kLowest, float max = kHighest) const;
  float FloatOr(std::string_view name, float fallback, float min = kLowest,
                float max = kHighest) const;
  bool Bool(std::string_view name) const;
  bool BoolOr(std::string_view name, bool fallback) const;
  std::string String(std::string_view name) const;
  std::string StringOr(std::string_view name, std::string_view fallback) const;

  /// The object under `name`.
  DataReader Child(std::string_view name) const;
  /// The elements of the array under `name`.
  std::vector<DataReader> Array(std::string_view name) const;

  /// This node itself, for array elements and roots that are not objects.
  int AsInt(int min = INT_MIN, int max = INT_MAX) const;
  float AsFloat(float min = kLowest, float max = kHighest) const;
  bool AsBool() const;
  std::string AsString() const;
  std::vector<DataReader> Elements() const;
  /// The members of this object as (name, reader), in name order.
  std::vector<std::pair<std::string, DataReader>> Members() const;

  /// Records an error about this node that the reads above cannot express (cross-field rules).
  void Fail(std::string_view what) const;

  /// This node's JSON pointer ("/levels/17"; "" for the root) and raw value (null when missing).
  const std::string& Path() const { return path_; }
  const nlohmann::json* Node() const { return node_; }

  bool Ok() const { return shared_->errors.empty(); }
  const std::vector<std::string>& Errors() const { return shared_->errors; }
  /// The first error, or "" when there is none.
  std::string FirstError() const;
  /// Writes every error to the log.
  void LogErrors() const;

  static constexpr float kLowest = std::numeric_limits<float>::lowest();
  static constexpr float kHighest = std::numeric_limits<float>::max();

 private:
  friend class DataFile;
  struct Shared {
    std::string label;
    std::vector<std::string> errors;
  };

  DataReader(std::shared_ptr<Shared> shared, const nlohmann::json* node, std::string path);

  /// The field `name` of this object, or null (reporting why, unless this node already failed).
  /// `expected()` describes the value wanted, for the "is missing" error.
  template <typename Expected>
  const nlohmann::json* Field(std::string_view name, Expected expected, bool optional) const;
  /// Converts `value` (null: already reported) or reports "`pathOf()` must be `expected()`".
  template <typename T, typename PathOf, typename Expected, typename Convert>
  T Accept(const nlohmann::json* value, PathOf pathOf, Expected expected, T fallback,
           Convert convert) const;
  /// The path of the field `name`, or of this node, spelled out only when an error needs it.
  auto FieldPath(std::string_view name) const;
  auto SelfPath() const {
    return [this] { return path_; };
  }
  DataReader At(std::string path, const nlohmann::json* node) const;
  std::vector<DataReader> ElementsOf(const nlohmann::json* array, const std::string& path) const;
  bool IsObject() const;
  void Report(const std::string& path, std::string_view what) const;

  std::shared_ptr<Shared> shared_;
  const nlohmann::json* node_;  // null: this node is missing, its error already reported
  std::string path_;
};

/// A JSON data file under the data folder, parsed, or the reason it could not be.
class DataFile {
 public:
  /// Arrays and objects nest at most this deep in a data file (the game's files need four).
  static constexpr size_t kMaxNesting = 64;

  /// The data folder: $GRAINFALL_DATA_ROOT, else <exe dir>/../../data, else the source tree's
  /// data/, the first that exists.
  static std::filesystem::path DataRoot();

  /// Loads `relativePath` ("levels.json") under DataRoot(), or under `root`. A path that is
  /// absolute or climbs out with ".." is refused.
  static DataFile Load(std::string_view relativePath);
  static DataFile Load(const std::filesystem::path& root, std::string_view relativePath);
  /// Parses text already in hand; `label` names it in errors.
  static DataFile Parse(std::string_view text, std::string label);
  /// The bytes of `relativePath` under DataRoot(), unparsed (refused and missing paths as Load
  /// words them); nullopt with the reason in `error`.
  static std::optional<std::string> ReadText(std::string_view relativePath, std::string& error);
  /// The label a data path is named by in errors ("data/levels.json").
  static std::string LabelOf(std::string_view relativePath) { return "data/" + std::string(relativePath); }

  bool Ok() const { return error_.empty(); }
  /// Why loading failed ("data/levels.json: invalid JSON: parse error at line 3, column 5: ...").
  const std::string& Error() const { return error_; }
  const std::string& Label() const { return label_; }
  const nlohmann::json& Json() const { return json_; }
  /// A reader at the root, whose error list starts with the load error if there was one.
  DataReader Reader() const;

 private:
  DataFile(std::string label, nlohmann::json json, std::string error);
  static std::optional<std::string> ReadText(const std::filesystem::path& root, std::string_view relativePath,
                                             std::string& error);

  std::string label_;
  nlohmann::json json_;
  std::string error_;
};

}  // namespace engine
