#pragma once
// Object templates by name: a template is a function that fills a fresh object (its components
// and children). Scene::Instantiate makes the object, runs the template, then wakes the whole tree.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

using TemplateFactory = std::function<void(GameObject& root)>;

class TemplateRegistry {
public:
    // Registering a name twice replaces the earlier template (and logs it).
    void Register(std::string name, TemplateFactory factory);
    bool Has(std::string_view name) const;
    const TemplateFactory* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TemplateFactory, std::less<>> factories_;
};

}  // namespace engine
