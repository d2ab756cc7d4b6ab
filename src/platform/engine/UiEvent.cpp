/*
 * Turns the bindings in a scene file into callables and runs them ahead of the run-time listeners.
 * Read() checks the shape of each binding at once but leaves finding the target and its method to
 * a deferred step, which adds the callable to the event.
 */
#include "UiEvent.h"

#include "GameObject.h"

namespace overhill {

void UiEvent::Invoke() const {
  // A copy, so a binding that adds another to this event cannot invalidate the loop.
  auto snapshot = persistent_;
  for (auto& b : snapshot) b.call();
  runtime_.Invoke();
}

namespace {

MethodArg ReadArg(const Json& j) {
  if (j.is_null()) return std::monostate{};
  if (j.is_boolean()) return j.get<bool>();
  // Before is_number(), which is true for integers as well: 4 becomes an int, 4.5 a float.
  if (j.is_number_integer()) return ReadNumber<int>(j);
  if (j.is_number()) return ReadNumber<float>(j);
  if (j.is_string()) return j.get<std::string>();
  throw FieldError("an argument must be a boolean, number or text");
}

}  // namespace

void FieldCodec<UiEvent>::Read(const Json& j, UiEvent& v, FieldContext& ctx) {
  if (!j.is_array()) throw FieldError("expected an array of {target, method}");
  for (const Json& call : j) {
    if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
        !call["target"].is_string() || !call["method"].is_string())
      throw FieldError("each binding needs a \"target\" path and a \"method\" name");
    std::string target = call["target"].get<std::string>();
    std::string method = call["method"].get<std::string>();
    std::string type = call.value("component", std::string());
    MethodArg arg = ReadArg(call.value("arg", Json()));
    UiEvent* slot = &v;
    FieldContext* c = &ctx;
    GameObject* self = ctx.Current();
    // The event and the context are captured as pointers, so both must stay in place until this
    // step runs.
    ctx.Defer([=] {
      GameObject* go = detail::ResolveRef(*c, target, self);
      for (auto& comp : go->components()) {
        if (!type.empty() && type != comp->TypeName()) continue;
        Fields f(Fields::Mode::Methods, nullptr, nullptr);
        comp->Visit(f);
        auto it = f.methods().find(method);
        if (it == f.methods().end()) continue;
        Ref<Component> alive(comp.get());
        auto fn = it->second;
        slot->AddPersistent(target + "." + method, [alive, fn, arg] {
          if (alive) fn(arg);
        });
        return;
      }
      throw FieldError("object '" + target + "' has no operation '" + method + "'");
    });
  }
}

}  // namespace overhill
