#include "platform/render/shader.hpp"

#include <algorithm>
#include <map>

#include "platform/core/reset.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

namespace {
// Process-wide id table: ids are stable while the process runs, as shader code caches them.
std::map<std::string, int, std::less<>>& idTable() {
    static std::map<std::string, int, std::less<>> table;
    return table;
}
std::vector<std::string>& nameTable() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

PLATFORM_RESET_HOOK(render_shader_property_ids) {
    idTable().clear();
    nameTable().clear();
}

Shader::Shader(std::string name, std::vector<std::string> propertyNames) : name_(std::move(name)) {
    for (auto& p : propertyNames) propertyIds_.push_back(propertyToId(p));
}

std::shared_ptr<Shader> Shader::define(std::string name, std::vector<std::string> propertyNames) {
    auto shader = std::make_shared<Shader>(name, std::move(propertyNames));
    system().shaders_[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    auto& shaders = system().shaders_;
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    shaders.emplace(std::string(name), nullptr);
    return nullptr;
}

int Shader::propertyToId(std::string_view name) {
    auto& table = idTable();
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    int id = int(nameTable().size());
    nameTable().emplace_back(name);
    table.emplace(std::string(name), id);
    return id;
}

std::string Shader::propertyName(int id) {
    auto& names = nameTable();
    return id >= 0 && size_t(id) < names.size() ? names[size_t(id)] : std::string();
}

void Shader::setGlobalFloat(int id, float v) {
    system().globals_.setFloat(id, v);
}
void Shader::setGlobalVector(int id, Vec4 v) {
    system().globals_.setVector(id, v);
}
float Shader::getGlobalFloat(int id) {
    return system().globals_.getFloat(id).value_or(0.0f);
}
Vec4 Shader::getGlobalVector(int id) {
    return system().globals_.getVector(id).value_or(Vec4(0.0f));
}

bool Shader::hasProperty(int id) const {
    return std::find(propertyIds_.begin(), propertyIds_.end(), id) != propertyIds_.end();
}

}  // namespace platform::render
