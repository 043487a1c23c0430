#pragma once
// Something that is set up once after it is made (settings assets after loading, managers at
// start-up). Init must return at once when called again, so any caller may make sure of it.
namespace engine {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace engine
