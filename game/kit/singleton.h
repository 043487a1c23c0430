#pragma once
// Plain singletons: one T for the whole run, made with its parameterless constructor when first
// used. T derives from Singleton<T> and, if its constructor is not public, befriends it.
//
//   class AdPolicy : public QuillonUtilities::Singleton<AdPolicy> { ... };
//   AdPolicy::Instance().ShowInterstitial(...);
namespace QuillonUtilities {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;  // made on first use, thread-safe
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace QuillonUtilities
