// Scene and prefab files: fields, references by path, bindings, errors that say where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TestWorld.h"

namespace overhill::test {
namespace {

// Has one field of each kind that the tests load from a file, plus a method for events to call.
class Holder : public Behaviour {
  OVERHILL_COMPONENT(Holder)
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  Vector3 offset{0, 0, 0};
  Color tint;
  std::vector<int> list;
  // Both references are written in the file as an object's path; this one yields the object
  // itself, the next one the Holder on it.
  Ref<GameObject> target;
  Ref<Holder> peer;
  UiEvent onClick;
  int pages = 0;
  // The strings are the keys used in the file, and a key not named here is refused as unknown. The
  // same function serves loading and the listing of methods; the mode of the Fields passed in
  // decides which part takes effect.
  void Visit(Fields& f) override {
    f("count", count)("speed", speed)("label", label)("offset", offset)("tint", tint);
    f("list", list)("target", target)("peer", peer)("onClick", onClick);
    // Adding to the pages, instead of setting them, would also show a binding that ran twice.
    f.Method("ShowPage", [this](int i) { pages += i; });
  }
};

// Operations bound by member pointer, one of each kind of argument, one inherited.
class Operations : public Behaviour {
  OVERHILL_COMPONENT(Operations)
 public:
  std::vector<std::string> calls;
  void Reset() { calls.push_back("reset"); }
  void Flag(bool b) { calls.push_back(b ? "true" : "false"); }
  void Page(int i) { calls.push_back(std::to_string(i)); }
  // to_string gives six decimals, "2.500000"; the first three characters keep "2.5".
  void Speed(float v) { calls.push_back(std::to_string(v).substr(0, 3)); }
  void Say(const std::string& t) { calls.push_back("say " + t); }
};

// Binds methods it inherits. Even when written with this class's name, a pointer to an inherited
// member has the base class's type, so Method must accept it together with a derived object.
class MoreOperations : public Operations {
  OVERHILL_COMPONENT(MoreOperations)
 public:
  void Visit(Fields& f) override {
    f.Method("Reset", this, &MoreOperations::Reset);
    f.Method("Flag", this, &Operations::Flag);
    f.Method("Page", this, &MoreOperations::Page);
    f.Method("Speed", this, &MoreOperations::Speed);
    f.Method("Say", this, &MoreOperations::Say);
    // A lambda can stand beside the member pointers; an argument of 3 is recorded as "6".
    f.Method("Twice", [this](int i) { Page(2 * i); });
  }
};

TEST(MethodBindings, MemberPointersTakeTheBindingsArgumentOrItsZero) {
  MoreOperations ops;
  // Listing methods needs no document, so both pointers are null.
  Fields f(Fields::Mode::Methods, nullptr, nullptr);
  ops.Visit(f);
  const auto& m = f.methods();
  // A method without parameters is called through the same signature and ignores the argument.
  m.at("Reset")(MethodArg{});
  m.at("Flag")(MethodArg{true});
  m.at("Page")(MethodArg{4});
  m.at("Page")(MethodArg{std::string("four")});  // another kind: the zero value
  m.at("Speed")(MethodArg{2.5f});
  m.at("Say")(MethodArg{std::string("hi")});
  // No argument at all also becomes the zero value, here an empty text, which leaves "say " with
  // its trailing space.
  m.at("Say")(MethodArg{});
  m.at("Twice")(MethodArg{3});
  EXPECT_EQ(ops.calls, (std::vector<std::string>{"reset", "true", "4", "0", "2.5", "say hi",
                                                 "say ", "6"}));
  // In load mode the Method calls add nothing, so reading fields does not build a table of
  // bindings.
  Fields load(Fields::Mode::Load, nullptr, nullptr);
  ops.Visit(load);
  EXPECT_TRUE(load.methods().empty());
}

class SceneFiles : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The loader finds component types by name in the registry, so Holder must be there before a
    // test loads a file that mentions it.
    ComponentRegistry::Get().Register<Holder>();
  }
  // Gives the message of a failed load, or an empty string when the load succeeds, so callers must
  // check for empty first. Only SceneError is caught; text that is not valid JSON fails in the
  // parse and leaves this function as another exception.
  std::string LoadError(const char* json) {
    try {
      SceneLoader::LoadSceneJson(Json::parse(json), "bad.json", 1);
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SceneFiles, FieldsReferencesAndBindingsResolve) {
  // Kid refers to Other, which comes later in the file, so references and event targets can be
  // resolved only after all the objects have been made.
  auto roots = SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Root", "position": [1, 2, 3], "children": [
      {"name": "Kid", "components": [{"type": "Holder", "count": 3, "speed": 2.5,
        "label": "hi", "offset": [1, 2, -150], "tint": "#ff000080", "list": [1, 2],
        "target": "Root", "peer": "Other",
        "onClick": [{"target": "Other", "method": "ShowPage", "arg": 4}]}]}]},
    {"name": "Other", "components": [{"type": "Holder"}]}
  ]})"),
                                          "ok.json", 1);
  ASSERT_EQ(roots.size(), 2u);
  // Roots come back in file order, which is why they can be taken by index here.
  auto* kid = roots[0]->transform().Find("Kid")->gameObject()->GetComponent<Holder>();
  auto* other = roots[1]->GetComponent<Holder>();
  EXPECT_EQ(kid->count, 3);
  EXPECT_FLOAT_EQ(kid->speed, 2.5f);
  EXPECT_EQ(kid->offset.z, -150);
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(kid->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(kid->list, (std::vector<int>{1, 2}));
  EXPECT_EQ(kid->target.get(), roots[0]);
  EXPECT_EQ(kid->peer.get(), other);
  // The event calls ShowPage on Other with the 4 from the file, so the pages change there and not
  // on Kid.
  kid->onClick.Invoke();
  EXPECT_EQ(other->pages, 4);
  EXPECT_EQ(roots[0]->transform().position(), Vector3(1, 2, 3));
}

TEST_F(SceneFiles, ABadFileNamesTheFileTheObjectAndTheField) {
  struct Case {
    const char* json;
    // Each of these texts must occur somewhere in the message; the rest of its wording is left
    // free.
    std::vector<std::string> mentions;
  };
  // Each row breaks one rule. Of the numbers, 3000000000 is above the largest 32-bit int,
  // 2147483647, and 4294967297 is 2^32 + 1, which would become layer 1 if it were cut to 32 bits.
  const Case cases[] = {
      {R"({"objects": []})", {"bad.json", "version"}},
      {R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "B",
          "components": [{"type": "Holder", "count": "three"}]}]}]})",
       {"bad.json", "A/B", "Holder", "count"}},
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {"A", "Nope"}},
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Holder",
          "target": "Missing"}]}]})",
       {"A", "target", "Missing"}},
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Holder",
          "cuont": 1}]}]})",
       {"A", "cuont"}},
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Holder",
          "onClick": [{"target": "A", "method": "Nope"}]}]}]})",
       {"A", "Nope"}},
      // Numbers the fields cannot hold: 1e39 is infinite as a float, and would reach the physics.
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Holder",
          "speed": 1e39}]}]})",
       {"A", "Holder", "speed", "finite"}},
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Holder",
          "offset": [0, -1e39, 0]}]}]})",
       {"A", "offset", "finite"}},
      {R"({"version": 1, "objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
       {"A", "position", "finite"}},
      {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Holder",
          "count": 3000000000}]}]})",
       {"A", "count", "3000000000"}},
      {R"({"version": 1, "objects": [{"name": "A", "layer": 4294967297}]})",
       {"A", "layer"}},
      // A prefab built when first active: its stand-in needs the name references use, and to
      // start inactive (an active one would be built at once).
      {R"({"version": 1, "objects": [{"prefab": "x.json", "active": false,
          "buildWhenActive": true}]})",
       {"bad.json", "name"}},
      {R"({"version": 1, "objects": [{"name": "A", "prefab": "x.json",
          "buildWhenActive": true}]})",
       {"bad.json", "inactive"}},
      {R"({"version": 1, "objects": [{"name": "A", "active": false, "buildWhenActive": true}]})",
       {"bad.json", "prefab"}},
  };
  // The rows share one world, so anything a failed load left behind would still be there for the
  // check after the loop.
  for (const Case& c : cases) {
    std::string err = LoadError(c.json);
    ASSERT_FALSE(err.empty()) << c.json;
    for (auto& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << err << " / " << m;
  }
  // A failed load leaves nothing behind.
  EXPECT_TRUE(World::Get().objects().empty());
}

// Covers three ways a prefab can nest too far: files that lead back to themselves, a long chain of
// different files, and a single file with very deep brackets. Each must end in a SceneError and
// not in a stack overflow.
TEST_F(SceneFiles, PrefabCyclesAndDeepNestingAreRefusedSayingWhere) {
  // Prefabs are named by full path because they lie in the test's own directory, not among the
  // assets.
  const auto file = [&](const std::string& name) { return (profileDir / name).string(); };
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(file(name)) << text;
  };
  // Makes a prefab whose root has one child, and that child embeds another file.
  const auto embedding = [&](const std::string& name, const std::string& child) {
    return R"({"version": 1, "object": {"name": ")" + name +
           R"(", "children": [{"prefab": ")" + file(child) + R"("}]}})";
  };
  write("self.json", embedding("Self", "self.json"));
  // These two files embed each other, so the cycle closes only on the second step: a, b, a.
  write("a.json", embedding("A", "b.json"));
  write("b.json", embedding("B", "a.json"));
  // A chain of distinct files, each embedding the next: no cycle, but too deep.
  for (int i = 0; i < 80; ++i)
    write("chain" + std::to_string(i) + ".json",
          embedding("C" + std::to_string(i), "chain" + std::to_string(i + 1) + ".json"));
  // The chain ends in a sound file, so nothing but its length can make it fail.
  write("chain80.json", R"({"version": 1, "object": {"name": "End"}})");
  // Each round opens a children array and an object in it, two levels, so 10000 rounds nest about
  // 20000 deep, far beyond 256. The second loop closes them in pairs, and the final "}}" closes
  // the root object and the document.
  std::string deep = R"({"version": 1, "object": {"name": "D")";
  for (int i = 0; i < 10000; ++i) deep += R"(, "children": [{"name": "D")";
  for (int i = 0; i < 10000; ++i) deep += "}]";
  write("deep.json", deep + "}}");

  struct Case {
    std::string prefab;
    std::vector<std::string> mentions;
  };
  // The cycle messages must show the whole path with arrows, so that the reader can see which file
  // leads back to which.
  const Case cases[] = {
      {"self.json", {"Self", "includes itself", "self.json -> " + file("self.json")}},
      {"a.json", {"includes itself", "a.json -> " + file("b.json") + " -> " + file("a.json")}},
      {"chain0.json", {"deeper than 64", "C62"}},
      {"deep.json", {"deep.json", "nests deeper than 256"}},
  };
  for (const Case& c : cases) {
    std::string err;
    try {
      // Loading and instantiating share the try, so the test holds whichever of the two meets the
      // fault.
      Instantiate(*Prefab::Load(file(c.prefab)));
    } catch (const SceneError& e) {
      err = e.what();
    }
    ASSERT_FALSE(err.empty()) << c.prefab;
    for (auto& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << err << " / " << m;
  }
  // Destroyed objects go at the end of a frame, so one frame is run before the world has to be
  // empty.
  Step();
  EXPECT_TRUE(World::Get().objects().empty());
}

TEST_F(SceneFiles, PrefabsInstantiateFreshCopiesWithTheirOwnReferences) {
  // The template is the object itself, without the version and the "object" wrapper that a prefab
  // file has.
  const Prefab* p = Prefab::FromJson("car.json", Json::parse(R"({"name": "Car",
      "components": [{"type": "Holder", "target": "Car/Wheel"}],
      "children": [{"name": "Wheel"}]})"));
  GameObject* a = Instantiate(*p, Vector3(5, 0, 0));
  // Now two roots are named Car. Looking up "Car/Wheel" in the whole world could give this copy
  // the first one's wheel, so the path must be resolved inside each copy.
  GameObject* b = Instantiate(*p);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetComponent<Holder>()->target.get(), a->transform().Find("Wheel")->gameObject());
  EXPECT_EQ(b->GetComponent<Holder>()->target.get(), b->transform().Find("Wheel")->gameObject());
  // The position passed in is where the copy's root ends up.
  EXPECT_EQ(a->transform().position().x, 5);
}

TEST_F(SceneFiles, KeptFilesAreParsedOnceAndOnlyWhileKeepingIsOn) {
  const std::filesystem::path dir = profileDir / "kept";
  std::filesystem::create_directories(dir);
  const std::string scene = (dir / "scene.json").string(), prefab = (dir / "prefab.json").string();
  auto write = [](const std::string& path, const std::string& name, bool isPrefab) {
    std::ofstream(path) << (isPrefab ? R"({"version": 1, "object": {"name": ")" + name + R"("}})"
                                     : R"({"version": 1, "objects": [{"name": ")" + name + R"("}]})");
  };
  // Resets the world and loads both files again, then joins the names of their roots. The kept
  // documents must therefore outlive a world reset for the second call to return the old names.
  auto loadedNames = [&] {
    Frame::ResetWorld();
    const std::vector<GameObject*> roots = SceneLoader::LoadSceneFile(scene, 1);
    const Prefab* p = Prefab::Load(prefab);
    return roots.at(0)->name + "+" + Instantiate(*p)->name;
  };
  write(scene, "First", false);
  write(prefab, "Car", true);
  // While keeping is on, the first load of each file stores its document, and the rewritten files
  // below go unnoticed.
  SceneLoader::KeepParsedFiles(true);
  EXPECT_EQ(loadedNames(), "First+Car");
  write(scene, "Second", false);
  write(prefab, "Van", true);
  EXPECT_EQ(loadedNames(), "First+Car");  // the kept documents, not the files
  // Switching it off also drops what was kept, so the next load gets the new names from both
  // files.
  SceneLoader::KeepParsedFiles(false);
  EXPECT_EQ(loadedNames(), "Second+Van");
}

// A built scene's prefabs let go of their parsed files: what the scene instantiates later is
// read again, and a prefab made in memory keeps its own template.
TEST_F(SceneFiles, PrefabsAreReadAgainOnceTheirSceneIsBuilt) {
  const std::string scene = (profileDir / "scene.json").string(),
                    prefab = (profileDir / "car.json").string();
  auto writePrefab = [&](const std::string& name) {
    std::ofstream(prefab) << R"({"version": 1, "object": {"name": ")" + name +
                                 R"(", "children": [{"name": "Wheel"}]}})";
  };
  writePrefab("Car");
  std::ofstream(scene) << R"({"version": 1, "objects": [{"prefab": ")" + prefab + R"("}]})";
  // Made before the scene is loaded, to show that building the scene does not take its template
  // away.
  const Prefab* inMemory = Prefab::FromJson("memory.json", Json::parse(R"({"name": "Kept"})"));
  SceneManager::SetBuildList({{"One", scene}});
  // Loads at once, without waiting for a frame, so the scene's car can be looked up on the next
  // line.
  SceneManager::LoadNow(0);
  ASSERT_NE(GameObject::Find("Car"), nullptr);

  // The file changes after the scene was built; getting the new name shows that the document used
  // for the scene is no longer held.
  writePrefab("Van");
  GameObject* van = Instantiate(*Prefab::Load(prefab));
  EXPECT_EQ(van->name, "Van");
  EXPECT_NE(van->transform().Find("Wheel"), nullptr);
  // Lets go of documents that can be read again from a file. The prefab made in memory has no file
  // behind it, so it must keep its template to be instantiated here.
  Prefab::ReleaseDocuments();
  EXPECT_EQ(Instantiate(*inMemory)->name, "Kept");
  // With the document released and the file gone, there is nothing left to build from, so the
  // attempt must throw instead of giving an old copy.
  std::filesystem::remove(prefab);
  EXPECT_THROW(Instantiate(*Prefab::Load(prefab)), SceneError);
}

class Waker : public Behaviour {
  OVERHILL_COMPONENT(Waker)
 public:
  // Shared by all instances, so it counts every wake-up in the process, and a test must set it to
  // zero before relying on it.
  static inline int awake = 0;
  Ref<GameObject> wheel;
  void Visit(Fields& f) override { f("wheel", wheel); }
  void Awake() override { ++awake; }
};

// A scene's level, of which it plays one: the embedding object stands in for the prefab,
// which is read and built into it the first time it is active, then wakes as any object
// switched on does. One never switched on is never read, even when its file is broken.
TEST_F(SceneFiles, APrefabBuiltWhenActiveIsReadOnlyWhenFirstSwitchedOn) {
  // The fixture registers only Holder; the prefab below needs this type as well.
  ComponentRegistry::Get().Register<Waker>();
  Waker::awake = 0;
  const std::string car = (profileDir / "car.json").string(),
                    broken = (profileDir / "broken.json").string();
  // The prefab's root says inactive, at x = 5 and tagged Vehicle. The embedding object gives its
  // own name, position and active state but no tag, so the checks below can tell which side each
  // value came from.
  std::ofstream(car) << R"({"version": 1, "object": {"name": "Car", "active": false,
      "position": [5, 0, 0], "tag": "Vehicle", "components": [{"type": "Waker",
      "wheel": "Car/Wheel"}], "children": [{"name": "Wheel", "components": [{"type": "Waker"}]}]}})";
  std::ofstream(broken) << "{ not json";
  auto roots = SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Setup", "components": [{"type": "Holder", "target": "Two"}]},
    {"name": "One", "prefab": ")" + car + R"(", "active": false, "buildWhenActive": true,
     "position": [1, 2, 0]},
    {"name": "Two", "prefab": ")" + broken + R"(", "active": false, "buildWhenActive": true}
  ]})"),
                                          "levels.json", 1);
  ASSERT_EQ(roots.size(), 3u);
  GameObject* one = roots[1];
  EXPECT_EQ(roots[0]->GetComponent<Holder>()->target.get(), roots[2]);
  EXPECT_EQ(one->transform().childCount(), 0);
  EXPECT_EQ(Waker::awake, 0);

  // Reads the file, builds the root's components and the child into this object and wakes them,
  // all before the call returns.
  one->SetActive(true);
  ASSERT_TRUE(one->activeInHierarchy());
  Transform* wheel = one->transform().Find("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->gameObject()->activeInHierarchy());
  // One wake-up for the root's component and one for the wheel's.
  EXPECT_EQ(Waker::awake, 2);
  // The prefab's own references resolve inside it; the embedding's keys win over its root's.
  EXPECT_EQ(one->GetComponent<Waker>()->wheel.get(), wheel->gameObject());
  EXPECT_EQ(one->name, "One");
  EXPECT_EQ(one->tag, "Vehicle");
  EXPECT_EQ(one->transform().position(), Vector3(1, 2, 0));
  // Built once: switched off and on again it keeps what it has.
  one->SetActive(false);
  // A second build would add another wheel and wake two more components; the counts of 1 and 2
  // show that neither happened.
  one->SetActive(true);
  EXPECT_EQ(one->transform().childCount(), 1);
  EXPECT_EQ(Waker::awake, 2);

  // A file that cannot be built is logged by name; the object stays, empty.
  roots[2]->SetActive(true);
  EXPECT_TRUE(roots[2]->activeInHierarchy());
  EXPECT_EQ(roots[2]->transform().childCount(), 0);
  EXPECT_TRUE(Logged("broken.json"));
}

TEST_F(SceneFiles, SceneLoadsKeepObjectsMarkedToSurviveAndNotify) {
  // A placeholder entry: the list is replaced below, once the scene file exists, before anything
  // is loaded.
  SceneManager::SetBuildList({{"One", "/dev/null"}});
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  GameObject* goner = GameObject::Create("Goner");
  // Plain pointers cannot tell whether their object still exists, so the test watches both through
  // Refs.
  Ref<GameObject> keep(keeper), gone(goner);
  std::string loadedName;
  // Keeps the name of the scene last reported as loaded.
  SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loadedName = s.name; });
  auto path = profileDir / "one.json";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(R"({"version": 1, "objects": [{"name": "Fresh"}]})", f);
    std::fclose(f);
  }
  SceneManager::SetBuildList({{"One", path.string()}});
  // The first load is immediate; the one asked for by name below has to wait for a frame.
  SceneManager::LoadNow(0);
  // Made after the first load, so it belongs to the scene that the second load replaces.
  goner = GameObject::Create("Goner2");
  gone = goner;
  SceneManager::LoadScene("One");
  // LoadScene only asks for the load: the old object is still there until the next frame carries
  // it out.
  EXPECT_TRUE(gone);
  Step();
  EXPECT_FALSE(gone);
  // The keeper has now come through both loads, while the unmarked object did not outlast the
  // second.
  EXPECT_TRUE(keep);
  EXPECT_EQ(loadedName, "One");
  EXPECT_NE(GameObject::Find("Fresh"), nullptr);
}

}  // namespace
}  // namespace overhill::test
