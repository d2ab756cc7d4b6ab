#pragma once
// One visitor for a component's editor fields and its button-bindable operations:
//
//   void Visit(Fields& f) override {
//     f("fuel", fuel)("controlss", controlss)("target", target);
//     f.Method("StartGame", this, &Menu::StartGame);
//     f.Method("ShowPage", this, &UIHandlerBase::ShowPage);  // takes the binding's argument
//   }
//
// An operation takes nothing or one bool, int, float or text (by value or const reference);
// a binding with no argument, or one of another kind, passes that type's zero value. A lambda
// binds what is not a plain member call (default arguments, overloads, a sequence to start):
// f.Method("BeginGame", [this] { StartCoroutine(BeginGame()); }) or, with the argument,
// f.Method("ShowPage", [this](int i) { ShowPage(i); }).
//
// The scene loader reads the fields from JSON; references between objects are paths in the
// file and are resolved once every object of the file exists. A new field type gets a
// FieldCodec specialisation next to its own header (AudioClip, Sprite ...).
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Math.h"
#include "Ref.h"

namespace overhill {

class GameObject;
class Component;
class Prefab;

using Json = nlohmann::json;

// An argument a button binding passes to an operation.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

// Why a field could not be read; the loader adds the file and the object path.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the loader offers the codecs: finding objects by path and deferring a step until
// every object of the file exists.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // A path in the file: "Root/Child" from the file's top objects, "." for the object being
  // read and "./Child" below it. None when absent.
  virtual GameObject* FindByPath(const std::string& path, GameObject* self) = 0;
  // The object whose fields are being read.
  virtual GameObject* Current() = 0;
  virtual void Defer(std::function<void()> step) = 0;
  // Assets resolve relative to the assets folder.
  virtual std::string AssetPath(const std::string& relative) = 0;
  virtual const Prefab* LoadPrefab(const std::string& relative) = 0;
  // The field being read, so that errors of deferred steps can name it.
  virtual void SetCurrentField(const std::string& /*name*/) {}
};

template <typename T, typename = void>
struct FieldCodec;  // Read(const Json&, T&, FieldContext&), throwing FieldError

class Fields {
 public:
  enum class Mode { Load, Methods };
  using Method0 = std::function<void()>;
  using MethodN = std::function<void(const MethodArg&)>;

  Fields(Mode mode, const Json* source, FieldContext* context)
      : mode_(mode), source_(source), context_(context) {}

  template <typename T>
  Fields& operator()(const char* name, T& value) {
    if (mode_ != Mode::Load || !source_) return *this;
    auto it = source_->find(name);
    if (it == source_->end()) return *this;
    context_->SetCurrentField(name);
    try {
      FieldCodec<T>::Read(*it, value, *context_);
    } catch (const FieldError& e) {
      throw FieldError(std::string("field '") + name + "': " + e.what());
    } catch (const Json::exception& e) {
      throw FieldError(std::string("field '") + name + "': " + e.what());
    }
    used_.push_back(name);
    return *this;
  }

  void Method(const char* name, Method0 call) {
    if (mode_ == Mode::Methods) methods_[name] = [call](const MethodArg&) { call(); };
  }
  // What the operation returns (a started sequence, a length) is dropped.
  template <typename C, typename B, typename R>
    requires std::is_base_of_v<B, C>
  void Method(const char* name, C* self, R (B::*method)()) {
    if (mode_ != Mode::Methods) return;
    methods_[name] = [self, method](const MethodArg&) { (self->*method)(); };
  }
  template <typename C, typename B, typename R, typename A>
    requires std::is_base_of_v<B, C>
  void Method(const char* name, C* self, R (B::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> ||
                      std::is_same_v<Arg, float> || std::is_same_v<Arg, std::string>,
                  "a bound operation takes a bool, int, float or text");
    if (mode_ != Mode::Methods) return;
    methods_[name] = [self, method](const MethodArg& arg) {
      if (const Arg* a = std::get_if<Arg>(&arg)) (self->*method)(*a);
      else (self->*method)(Arg{});
    };
  }
  // A lambda of one argument, for what a member pointer cannot name (a default argument).
  template <typename F>
    requires(!std::is_convertible_v<F, Method0>) && requires { &F::operator(); }
  void Method(const char* name, F call) {
    BindOne(name, std::move(call), &F::operator());
  }

  Mode mode() const { return mode_; }
  const std::map<std::string, MethodN>& methods() const { return methods_; }
  const std::vector<std::string>& used() const { return used_; }

 private:
  Mode mode_;
  const Json* source_;
  FieldContext* context_;
  std::map<std::string, MethodN> methods_;
  std::vector<std::string> used_;

  template <typename F, typename R, typename A>
  void BindOne(const char* name, F call, R (F::*)(A) const) {
    using Arg = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> ||
                      std::is_same_v<Arg, float> || std::is_same_v<Arg, std::string>,
                  "a bound operation takes a bool, int, float or text");
    if (mode_ != Mode::Methods) return;
    methods_[name] = [call](const MethodArg& arg) {
      if (const Arg* a = std::get_if<Arg>(&arg)) call(*a);
      else call(Arg{});
    };
  }
};

// ---- codecs of the built-in field types ----

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& v, FieldContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    v = j.get<bool>();
  }
};

// A number that fits T: a value beyond float's range would become infinity and reach the
// physics as such, a whole number beyond int's would wrap.
template <typename T>
T ReadNumber(const Json& j) {
  if (!j.is_number()) throw FieldError("expected a number");
  if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) throw FieldError("expected a whole number");
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(
                                                          std::numeric_limits<T>::max())
                          : j.get<std::int64_t>() >= static_cast<std::int64_t>(
                                                         std::numeric_limits<T>::min()) &&
                                j.get<std::int64_t>() <= static_cast<std::int64_t>(
                                                             std::numeric_limits<T>::max());
    if (!fits)
      throw FieldError("expected a whole number from " +
                       std::to_string(std::numeric_limits<T>::min()) + " to " +
                       std::to_string(std::numeric_limits<T>::max()) + ", not " + j.dump());
  } else {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      throw FieldError("expected a finite number, not " + j.dump());
  }
  return j.get<T>();
}

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, FieldContext&) { v = ReadNumber<T>(j); }
};

// Enums are written as their number.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& v, FieldContext&) {
    if (!j.is_number_integer()) throw FieldError("expected the enumeration's number");
    v = static_cast<T>(ReadNumber<int>(j));
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& v, FieldContext&) {
    if (!j.is_string()) throw FieldError("expected a text");
    v = j.get<std::string>();
  }
};

template <int N>
inline void ReadFloats(const Json& j, float* out) {
  if (!j.is_array() || j.size() != N)
    throw FieldError("expected an array of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) throw FieldError("expected numbers");
    out[i] = ReadNumber<float>(j[i]);
  }
}

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& j, Vector2& v, FieldContext&) { ReadFloats<2>(j, &v.x); }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& j, Vector3& v, FieldContext&) { ReadFloats<3>(j, &v.x); }
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& v, FieldContext&) {
    if (j.is_string()) {
      if (!Color::FromHex(j.get<std::string>().c_str(), v))
        throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return;
    }
    if (j.is_array() && j.size() == 3) {
      ReadFloats<3>(j, &v.r);
      v.a = 1;
      return;
    }
    ReadFloats<4>(j, &v.r);
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array");
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(j[i], v[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
  }
};

// Nested records (a page group, a level's settings ...) declare
//   void Visit(Fields&)
// and are read as a JSON object.
template <typename T>
struct FieldCodec<T, std::void_t<decltype(std::declval<T&>().Visit(std::declval<Fields&>())),
                                 std::enable_if_t<!std::is_base_of_v<Component, T>>>> {
  static void Read(const Json& j, T& v, FieldContext& ctx) {
    if (!j.is_object()) throw FieldError("expected an object");
    Fields f(Fields::Mode::Load, &j, &ctx);
    v.Visit(f);
  }
};

namespace detail {
// Throws FieldError when the path names no object.
GameObject* ResolveRef(FieldContext& ctx, const std::string& path, GameObject* self);
}  // namespace detail

// A reference is the path of the object in the file, or null. A component reference takes
// the first component of that type on the object.
template <typename T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, FieldContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) throw FieldError("expected the path of an object, or null");
    std::string path = j.get<std::string>();
    Ref<T>* slot = &v;
    FieldContext* c = &ctx;
    GameObject* self = ctx.Current();
    ctx.Defer([slot, path, c, self] {
      GameObject* go = detail::ResolveRef(*c, path, self);
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = Ref<T>(go);
      } else {
        T* comp = ResolveComponent(go);
        if (!comp)
          throw FieldError("object '" + path + "' has no component of the referenced type");
        *slot = Ref<T>(comp);
      }
    });
  }
  static T* ResolveComponent(GameObject* go);
};

}  // namespace overhill

#include "GameObject.h"

namespace overhill {
template <typename T>
T* FieldCodec<Ref<T>>::ResolveComponent(GameObject* go) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else {
    return go->GetComponent<T>();
  }
}
}  // namespace overhill
