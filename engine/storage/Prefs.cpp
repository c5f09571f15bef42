// In-memory stand-in until the SQLite store lands.
#include "engine/storage/Prefs.h"

namespace engine {
struct Prefs::Backend {};
Prefs::Prefs() = default;
Prefs::~Prefs() = default;
bool Prefs::Open(const std::filesystem::path& file) { file_ = file; return true; }
void Prefs::Close() {}
bool Prefs::IsOpen() const { return false; }
int Prefs::GetInt(const std::string& key, int d) const { auto* v = Find(key); return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : d; }
double Prefs::GetFloat(const std::string& key, double d) const { auto* v = Find(key); return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : d; }
std::string Prefs::GetString(const std::string& key, const std::string& d) const { auto* v = Find(key); return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : d; }
void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
void Prefs::SetFloat(const std::string& key, double value) { values_[key] = value; }
void Prefs::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }
std::optional<Prefs::Type> Prefs::TypeOf(const std::string& key) const { auto* v = Find(key); if (!v) return std::nullopt; return static_cast<Type>(v->index()); }
const Prefs::Value* Prefs::Find(const std::string& key) const { auto it = values_.find(key); return it == values_.end() ? nullptr : &it->second; }
void Prefs::DeleteKey(const std::string& key) { values_.erase(key); }
void Prefs::DeleteAll() { values_.clear(); }
void Prefs::CommitFrame() {}
void Prefs::Flush() {}
void Prefs::Checkpoint() {}
void Prefs::MarkDirty(const std::string&) {}
}  // namespace engine
