#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One record of a built-in XML table: an element's name and its attributes in document order.
///
/// Absent and empty attributes read as the caller's default without a log line (a designer
/// leaving a cell blank is normal); text that is not a number logs once per read, naming the
/// table, the record and the field, and reads as the default.
class XmlRecord {
public:
    using Field = std::pair<std::string, std::string>;

    XmlRecord() = default;
    /// `source` names the table in log lines ("DataConfig/EnemyHp"); `index` is the record's place in it.
    explicit XmlRecord(std::string name, std::string source = {}, std::size_t index = 0);

    /// Appends a field; a name already present keeps its first value for reads.
    void Add(std::string field, std::string value);

    /// The element name ("EnemyHp" for `<EnemyHp .../>`).
    [[nodiscard]] const std::string& Name() const noexcept { return name_; }
    /// Every attribute in document order, duplicates included.
    [[nodiscard]] const std::vector<Field>& Fields() const noexcept { return fields_; }
    [[nodiscard]] bool Has(std::string_view field) const noexcept { return Find(field) != nullptr; }
    /// The field's text, or null when the record has no such attribute.
    [[nodiscard]] const std::string* Find(std::string_view field) const noexcept;
    /// The field's text, or an empty string when absent.
    [[nodiscard]] const std::string& Get(std::string_view field) const noexcept;
    /// The field as a decimal int (blanks around it allowed); `defaultValue` when absent, empty or bad.
    [[nodiscard]] int GetInt(std::string_view field, int defaultValue = 0) const;
    /// The field as a float with '.' as the decimal point whatever the C locale says;
    /// `defaultValue` when absent, empty or bad.
    [[nodiscard]] float GetFloat(std::string_view field, float defaultValue = 0.0f) const;

private:
    void LogBadNumber(std::string_view field, const std::string& text, std::string_view kind) const;

    std::string name_;
    std::string source_;
    std::size_t index_ = 0;
    std::vector<Field> fields_;
};

/// A built-in XML table: the document element's name and its child elements as records, in
/// document order (comments and text between them are skipped). An empty table stands for a
/// missing or malformed resource, which has already been logged.
struct XmlTable {
    std::string root;  ///< name of the document element; empty when the resource failed to load
    std::vector<XmlRecord> records;

    [[nodiscard]] bool empty() const noexcept { return records.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return records.size(); }
    [[nodiscard]] const XmlRecord& operator[](std::size_t i) const { return records[i]; }
    [[nodiscard]] auto begin() const noexcept { return records.begin(); }
    [[nodiscard]] auto end() const noexcept { return records.end(); }
};

}  // namespace engine
