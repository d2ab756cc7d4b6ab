#pragma once
// A scripted component: the per-frame steps, timed sequences and delayed calls by name.
#include <functional>
#include <string>

#include "Component.h"
#include "Coroutine.h"

namespace overhill {

class Behaviour : public Component {
 public:
  // The base steps note that they are not overridden, so the frame stops calling them.
  virtual void Start() {}
  virtual void Update() { skipUpdate_ = true; }
  virtual void FixedUpdate() { skipFixedUpdate_ = true; }
  virtual void LateUpdate() { skipLateUpdate_ = true; }
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Starts a timed sequence owned by this behaviour; it runs to its first wait inside this
  // call, and stops for good when the object goes inactive or is destroyed. On an inactive
  // object nothing starts (a log line says so).
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls by name, in scaled time. Two pending calls of one name both run;
  // CancelInvoke drops every pending one of that name (or all of this behaviour's).
  void Invoke(const std::string& name, std::function<void()> call, float delaySeconds);
  void InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                       float repeatSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  bool started() const { return started_; }
  // Started, enabled and on an active object: what the frame's steps ask before calling.
  bool runs() const { return started_ && hadOnEnable(); }

 private:
  friend class World;
  friend class Frame;

};

}  // namespace overhill
