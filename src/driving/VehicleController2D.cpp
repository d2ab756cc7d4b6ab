#include "driving/VehicleController2D.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "driving/CamFollow2D.h"
#include "driving/MobileControls.h"
#include "level/FailChecker.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace overhill {

namespace {

Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

// The direction a vector of the body's plane points in, kept unit length even while a flip
// tilts the body out of the plane.
Vector2 FlatDirection(const Vector3& v) {
  Vector2 d = Flat(v);
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : Vector2(0, 0);
}

void SetObjectActive(const Ref<ParticleSystem>& effect, bool on) {
  if (ParticleSystem* p = effect.get()) p->gameObject()->SetActive(on);
}

}  // namespace

void VehicleController2D::Visit(Fields& f) {
  f("fuel", fuel)("controlss", controlss)("forwardMul", forwardMul)("TiltingMul", TiltingMul);
  f("Acceleration", Acceleration)("MaxSpeed", MaxSpeed)("MinSpeed", MinSpeed);
  f("aispeed", aispeed)("fireEff1", fireEff1)("fireEff2", fireEff2)("DustEff", DustEff);
  f("_iscrashed", _iscrashed)("_paused", _paused)("autocounter", autocounter)("pitch", pitch);
  f("isAi", isAi)("val", val)("isGrounded", isGrounded);
  f("frontWheels", frontWheels)("rareWheels", rareWheels)("dummyWheels", dummyWheels);
  f("joint1", joint1)("joint2", joint2)("leanTorque", leanTorque)("idleClip", idleClip);
  f.Method("Freeze", this, &VehicleController2D::Freeze);
  f.Method("UnFreeze", this, &VehicleController2D::UnFreeze);
  f.Method("Pause", this, &VehicleController2D::Pause);
  f.Method("PauseExit", this, &VehicleController2D::PauseExit);
  f.Method("FinishRace", this, &VehicleController2D::FinishRace);
  f.Method("Crash", this, &VehicleController2D::Crash);
  f.Method("RefillFuel", this, &VehicleController2D::RefillFuel);
  f.Method("Flip1", this, &VehicleController2D::Flip1);
  f.Method("Flip2", this, &VehicleController2D::Flip2);
  f.Method("SetToNormal", this, &VehicleController2D::SetToNormal);
  f.Method("stopAllSounds", this, &VehicleController2D::stopAllSounds);
  f.Method("playAllSounds", this, &VehicleController2D::playAllSounds);
}

void VehicleController2D::Awake() {
  rb = gameObject()->GetComponent<Rigidbody2D>();
  if (Transform* back = transform().Find("BackWheel"))
    bkcol = back->gameObject()->GetComponent<CircleCollider2D>();
  if (Transform* front = transform().Find("FrontWheel"))
    frcol = front->gameObject()->GetComponent<CircleCollider2D>();
  // A reference in a file names an object, not one of two joints on it: unset joints are
  // the body's two wheel joints in order.
  const auto joints = gameObject()->GetComponents<WheelJoint2D>();
  if (!joint1 && !joints.empty()) joint1 = joints[0];
  if ((!joint2 || joint2 == joint1) && joints.size() > 1) joint2 = joints[1];
  if (controlss != CONTROLS::manual) return;
  mc = FindObjectOfType<MobileControls>();
  if (MobileControls* controls = mc.get()) controls->SetPlayerFuelGUI(fuel);
  player = this;
  if (!mc) Log::Error("Mobile Controls Not Found");
}

void VehicleController2D::OnEnable() {
  if (controlss == CONTROLS::manual) AddEngineSounds();
}

void VehicleController2D::AddEngineSounds() {
  AudioSource* accel = gameObject()->AddComponent<AudioSource>();
  accel->loop = true;
  accel->playOnAwake = true;
  accelAudio = accel;
  SoundManager* sounds = SoundManager::obj.get();
  AudioClipPtr engine;
  if (sounds && sounds->source2clips.size() > 1) engine = sounds->source2clips[1];
  Log::Infof("{} {} {}", sounds ? sounds->gameObject()->name : std::string("no SoundManager"),
             gameObject()->name + " AudioSource", engine ? engine->name() : std::string("none"));
  accel->clip = engine;
  accel->volume = 1;
  // With effects switched off the source is made but stays silent until they are on again.
  if (engine && !SoundManager::ismutesound) accel->Play();
  engineWaitsForSound_ = engine && SoundManager::ismutesound;

  AudioSource* idle = gameObject()->AddComponent<AudioSource>();
  idle->loop = true;
  idle->playOnAwake = true;
  idle->volume = 1;
  idle->clip = idleClip;
  idleAudio = idle;
}

void VehicleController2D::FixedUpdate() { DriveStep(); }

// Every frame, the clock running or not (the pause page has a sound switch): the engine follows
// the effects switch the moment it flips. Muted rather than stopped, it keeps its place.
void VehicleController2D::Update() {
  const bool off = SoundManager::ismutesound;
  for (AudioSource* source : EngineSources())
    if (source) source->mute = off;
  if (!off && engineWaitsForSound_ && !_iscrashed) {
    engineWaitsForSound_ = false;
    if (AudioSource* accel = accelAudio.get()) accel->Play();
  }
}

// A paused vehicle is still on screen and so are its engine sounds, held where they are.
void VehicleController2D::HoldEngineSounds(bool hold) {
  for (AudioSource* source : EngineSources()) {
    if (!source) continue;
    if (hold) source->Pause();
    else source->UnPause();
  }
}

void VehicleController2D::DriveStep() {
  if (_paused) return;
  if (controlss == CONTROLS::manual) {
    if (!ManualProgram()) return;
  } else {
    AutoProgram();
  }
  Tail();
}

bool VehicleController2D::BackWheelOnGround() const {
  CircleCollider2D* wheel = bkcol.get();
  if (!wheel) return false;
  const Vector3 scale = wheel->transform().lossyScale();
  const float radius = wheel->radius * std::max(std::abs(scale.x), std::abs(scale.y));
  const Vector2 up = FlatDirection(transform().up());
  // The probe reaches 0.2 below a point 0.05 beyond the rim. It is cast from the wheel's
  // centre over that whole reach: a resting wheel's rim touches the ground, so a ray begun
  // beyond the rim would start under the surface and never see it. The vehicle's own
  // colliders are passed over.
  const Vector2 origin = Flat(wheel->transform().position());
  const float reach = radius + kRimGap + kWheelProbe;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, -up, reach)) {
    if (hit.collider && !IsOwnPart(hit.collider->gameObject())) return true;
  }
  return false;
}

float VehicleController2D::FuelAfterStep(float fuel, float t) {
  fuel -= 0.07f * std::abs(t);
  if (-0.05f < t && t <= 0.05f) fuel -= 0.005f;
  return fuel;
}

float VehicleController2D::PitchForSpeed(float speed) {
  const float s = speed * 0.2f;
  if (s > 1) return 1;
  if (s < 0.3f) return 0;
  return s;
}

bool VehicleController2D::IsOwnPart(const GameObject* object) const {
  return object && (object == gameObject() || object->transform().IsChildOf(&transform()));
}

bool VehicleController2D::ManualProgram() {
  Rigidbody2D* body = rb.get();
  // Out of fuel or crashed, the vehicle is done: no driving at all, and no air-time test
  // that could fail a run already over.
  if (fuel <= 0 || _iscrashed) {
    if (fireEff1 && fireEff1->gameObject()->activeSelf()) SwitchOffFire();
    forwardMul = 0;
    TiltingMul = 0;
    if (fuel <= 0) {
      if (MobileControls* controls = mc.get()) controls->ShowOutofFuelUI();
      _paused = true;
    }
    return false;
  }
  if (!body) return true;

  const bool backOnGround = BackWheelOnGround();

  // A finger on the screen drives through the on-screen controls, and so do the driving keys,
  // which the controls ramp as they ramp their buttons. Only a scene without controls reads
  // the keys bare.
  MobileControls* controls = mc.get();
  const bool keys = !isAi && MobileControls::DriveKeyHeld();
  if (controls && (Input::GetMouseButton(0) || keys)) {
    forwardMul = controls->GetAcc();
    TiltingMul = controls->GetLean();
  } else if (!isAi && !controls) {
    forwardMul = Input::GetAxisRaw("Vertical");
    TiltingMul = Input::GetAxisRaw("Horizontal");
  }
  // The lean turns the body in the air and on the ground alike.
  if (TiltingMul != 0 && leanTorque != 0) body->AddTorque(-TiltingMul * leanTorque);

  const Vector2 velocity = body->velocity();
  const float speed = glm::length(velocity);
  if (backOnGround) {
    body->AddForce(FlatDirection(transform().right()) * (forwardMul * Acceleration));
    fuel = FuelAfterStep(fuel, forwardMul);
    if (MobileControls* controls = mc.get()) controls->SetPlayerFuelGUI(fuel);
    SetDust(speed > 5 ? speed * 20 : 0);
  } else if (CircleCollider2D* wheel = bkcol.get()) {
    // Counter-clockwise is positive: full throttle spins the wheel clockwise, the rolling
    // direction of a vehicle facing right.
    if (Rigidbody2D* wheelBody = wheel->attachedRigidbody())
      wheelBody->AddTorque(forwardMul * -100);
  }

  // The engine note rises with the speed, and the idle sound fills the silence when slow.
  pitch = PitchForSpeed(speed);
  if (AudioSource* accel = accelAudio.get()) accel->pitch = pitch;
  if (AudioSource* idle = idleAudio.get()) {
    if (pitch > 0 && idle->isPlaying()) idle->Stop();
    else if (!idle->isPlaying() && speed < 1.5f && idle->clip && !SoundManager::ismutesound)
      idle->Play();
  }

  SwitchOffFire();
  body->SetVelocity(body->velocity() * 0.99f);
  forwardMul = 0;
  TiltingMul = 0;

  if (Input::GetKeyDown(KeyCode::Space)) Flip1();
  else if (Input::GetKeyDown(KeyCode::A)) Flip2();
  return true;
}

void VehicleController2D::AutoProgram() {
  Rigidbody2D* body = rb.get();
  if (!body) return;
  const int guide = LayerMask::GetMask({"OpponentPath"});
  const Vector2 position = body->position();
  const Vector2 right = FlatDirection(transform().right());
  const bool rearGuide =
      static_cast<bool>(Physics2D::Raycast(position + Vector2(-5, 5), {0, -1}, kGuideProbe, guide));
  const bool wallAhead = static_cast<bool>(Physics2D::Raycast(position, right, kWallProbe, guide));
  if (wallAhead) aispeed = MinSpeed;

  // A frozen body is held: no velocity is set and no stall counted, so nothing lifts it
  // while the intro card shows.
  const bool held = body->isKinematic();
  if (!held && BackWheelOnGround()) {
    if (rearGuide) {
      aispeed = math::Clamp(aispeed + 0.5f, 0, MaxSpeed);
      body->SetVelocity(right * aispeed);
    } else {
      // Past the end of its guide the course is over: the vehicle brakes to a halt there
      // instead of coasting on, on wheels that barely slow it, into the end wall.
      aispeed = 0;
      body->SetVelocity(body->velocity() * kEndOfCourseBrake);
    }
  }

  const float z = body->rotation();
  const float speed = glm::length(body->velocity());
  if (z > 60 && z < 100) body->AddTorque(-10 * speed);
  else if (z > 270 && z < 340) body->AddTorque(10 * speed);

  if (held) return;
  // Halted at the end of its course, the vehicle has arrived, not stalled.
  if (!rearGuide) {
    autocounter = 0;
    return;
  }
  if (body->velocity().x <= 0.01f) {
    if (++autocounter >= kStallSteps) {
      Log::Info("Opponent RESSETTED");
      transform().SetLocalEulerAngles({0, 0, 0});
      transform().SetPosition(transform().position() + Vector3(0, 3, 0));
      autocounter = 0;
    }
  } else {
    autocounter = 0;
  }
}

void VehicleController2D::Tail() {
  fuel = 100;
  isGrounded = false;
  if (Rigidbody2D* body = rb.get()) {
    const Vector2 down = -FlatDirection(transform().up());
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(body->position(), down, kGroundRay)) {
      if (hit.collider && hit.collider->gameObject() != gameObject()) {
        isGrounded = true;
        break;
      }
    }
  }
  if (isGrounded || GameManager::isPause) {
    val = 0;
    return;
  }
  val += Time::deltaTime;
  if (val > kAirSecondsToFail && !GameManager::isPause) {
    Log::Infof(" Is in air for long time {}", val);
    if (FailChecker* checker = gameObject()->GetComponentInChildren<FailChecker>()) checker->Fail();
  }
}

void VehicleController2D::SwitchOffFire() {
  SetObjectActive(fireEff1, false);
  SetObjectActive(fireEff2, false);
}

void VehicleController2D::SetDust(float rate) {
  if (ParticleSystem* dust = DustEff.get()) dust->rateOverTime = rate;
}

void VehicleController2D::Freeze() {
  if (Rigidbody2D* body = rb.get()) body->SetKinematic(true);
}

void VehicleController2D::UnFreeze() {
  if (Rigidbody2D* body = rb.get()) body->SetKinematic(false);
  Log::Info("Unfreeze " + gameObject()->name);
}

void VehicleController2D::Pause() {
  _paused = true;
  SwitchOffFire();
  HoldEngineSounds(true);
  if (CircleCollider2D* wheel = bkcol.get())
    if (Rigidbody2D* wheelBody = wheel->attachedRigidbody()) wheelBody->freezeRotation = true;
}

void VehicleController2D::PauseExit() {
  _paused = false;
  HoldEngineSounds(false);
  if (CircleCollider2D* wheel = bkcol.get())
    if (Rigidbody2D* wheelBody = wheel->attachedRigidbody()) wheelBody->freezeRotation = false;
}

void VehicleController2D::FinishRace() {
  if (Rigidbody2D* body = rb.get()) body->SetVelocity({0, 0});
  Pause();
}

void VehicleController2D::Crash() {
  Log::Info("Crashed ");
  _iscrashed = true;
  GameManager::isPause = true;
  // The wreck's engine is dead: left running, its last note drones on under the continue
  // offer and the failed page, since a crashed vehicle no longer sets its pitch.
  stopAllSounds();
  engineWaitsForSound_ = false;
  Invoke("ExploidTruck", [this] { ExploidTruck(); }, 0.2f);
  if (CamFollow2D* cam = CamFollow2D::instance.get()) cam->StopCam();
}

void VehicleController2D::RefillFuel() { fuel = std::min(fuel + 40, 100.f); }

void VehicleController2D::Flip1() { Flip({0, 360, 0}); }
void VehicleController2D::Flip2() { Flip({360, 0, 0}); }

void VehicleController2D::Flip(const Vector3& turn) {
  if (frontWheels) frontWheels->SetActive(false);
  if (rareWheels) rareWheels->SetActive(false);
  if (dummyWheels) dummyWheels->SetActive(true);
  if (joint1) joint1->SetEnabled(false);
  if (joint2) joint2->SetEnabled(false);
  Ref<VehicleController2D> self(this);
  Tween::Rotate(gameObject(), turn, 0.5f, RotateMode::Relative)
      .SetEase(Ease::Linear)
      .OnComplete([self] {
        if (VehicleController2D* v = self.get()) v->SetToNormal();
      });
}

void VehicleController2D::SetToNormal() {
  transform().SetLocalEulerAngles({0, 0, 0});
  LiftWheelsClearOfGround();
  if (frontWheels) frontWheels->SetActive(true);
  if (rareWheels) rareWheels->SetActive(true);
  if (dummyWheels) dummyWheels->SetActive(false);
  if (joint1) joint1->SetEnabled(true);
  if (joint2) joint2->SetEnabled(true);
}

// Without its wheels the body sinks onto its belly or roof during the flip; put back upright
// there, the wheels would come back under the ground, which holds only from above, and the
// vehicle would hang from it for good. The body is lifted until both wheels clear the ground
// below them.
void VehicleController2D::LiftWheelsClearOfGround() {
  float lift = 0;
  const float bodyY = transform().position().y;
  for (const Ref<CircleCollider2D>& ref : {bkcol, frcol}) {
    CircleCollider2D* wheel = ref.get();
    if (!wheel) continue;
    const Vector3 scale = wheel->transform().lossyScale();
    const float radius = wheel->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const Vector2 centre = Flat(wheel->transform().position());
    const Vector2 origin(centre.x, std::max(centre.y, bodyY) + kFlipProbeHeight);
    bool found = false;
    float ground = 0;
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, {0, -1}, 2 * kFlipProbeHeight)) {
      if (!hit.collider || IsOwnPart(hit.collider->gameObject())) continue;
      ground = found ? std::max(ground, hit.point.y) : hit.point.y;
      found = true;
    }
    if (found) lift = std::max(lift, ground + radius + kWheelClearance - centre.y);
  }
  if (lift > 0) transform().SetPosition(transform().position() + Vector3(0, lift, 0));
}

void VehicleController2D::stopAllSounds() {
  if (idleAudio) idleAudio->Stop();
  if (accelAudio) accelAudio->Stop();
  Log::Info("-->> stop AllVehicle Sounds");
}

void VehicleController2D::playAllSounds() {
  if (SoundManager::ismutesound) return;
  if (idleAudio) idleAudio->Play();
  if (accelAudio) accelAudio->Play();
  Log::Info("-->> playAll AllVehicle Sounds");
}

}  // namespace overhill
