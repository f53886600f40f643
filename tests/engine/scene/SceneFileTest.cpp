// Scene files: every field kind, the hierarchy and its order, references, hooks held back until
// the scene is complete, templates placed by a scene, built-in scene names, errors, writing back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "SceneFileTestTypes.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace sftest;

// The last argument is the name that files give as "type" and that errors print, not the C++ name.
// The codec tests rely on these registrations too.
ENGINE_TEST_TYPE(sftest::Other, engine::MonoBehaviour, "SfOther")
ENGINE_TEST_TYPE(sftest::Probe, engine::MonoBehaviour, "SfProbe")

namespace {

// Registered by hand: a Transform subtype must replace the object's transform when a file names
// it, which the generic registration does not do yet.
const bool kWideTransform = [] {
  // The lambda runs while the program's statics are set up, before any test starts. The bool it
  // returns only gives the initialiser something to store.
  TypeInfo info;
  info.name = "WideTransform";
  info.cpp = typeid(WideTransform);
  info.baseCpp = typeid(Transform);
  // Called when a file names this type; the new transform goes in through the factory helper,
  // because an object has one transform and this one must take its place.
  info.add = [](GameObject& go) -> Component* {
    return detail::AddTransformByFactory(go, std::make_unique<WideTransform>());
  };
  // The type has to be in the registry before its fields are described, since the builder works on
  // the entry that Add returns. `info` has been moved from after this.
  TypeBuilder<WideTransform> b(TypeRegistry::Add(std::move(info)));
  WideTransform::Reflect(b);
  return true;
}();

class SceneFileTest : public engine::testing::EngineTest {
 protected:
  // g_log is one global for the whole program, so lines from an earlier test would otherwise show
  // up in this one. The root makes names such as "Prefabs/Row" resolve inside the fixtures, and
  // the resolver lets "Menu" load without being registered.
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    Resources::SetRoot(FixturesDir());
    SceneFile::InstallSceneResolver();
  }
  static std::string Fixture(const std::string& rel) { return FixturesDir() + "/" + rel; }
  // Lists direct children only, in sibling order, so a comparison checks names and order at once.
  static std::vector<std::string> ChildNames(GameObject* go) {
    std::vector<std::string> out;
    for (Transform* c : go->transform()->children()) out.push_back(c->name());
    return out;
  }
  // The path starts below Canvas and does not include it: "Panel/Button" is Canvas/Panel/Button.
  // The result is null when the canvas or any step of the path is missing.
  static GameObject* At(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return nullptr;
    Transform* t = canvas->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

using Names = std::vector<std::string>;

TEST_F(SceneFileTest, SceneLoadsEveryFieldKindInFileOrderWithReferencesResolved) {
  // Registered by hand under a name that no scene file is shown to have, so this goes through
  // Builder with an explicit path; the other tests load "Menu" through the resolver.
  SceneManager::RegisterScene("MenuByCode", SceneFile::Builder(Fixture("Scenes/Menu.scene")));
  SceneManager::LoadScene("MenuByCode");
  ASSERT_EQ(CountLogOfType(LogType::Error), 0);

  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->layer(), 5);
  // The cast looks at the object's own transform, so it fails if the file's type was added beside
  // a plain Transform instead of replacing it.
  auto* wide = dynamic_cast<WideTransform*>(canvas->transform());
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->anchor, Vector2(0.5f, 1));
  EXPECT_EQ(canvas->GetComponent<Other>()->value, 7);

  // Sibling order is file order, whichever comes first, parent or child.
  EXPECT_EQ(ChildNames(canvas), (Names{"Panel", "Title", "Bottom"}));
  EXPECT_EQ(ChildNames(At("Bottom")), (Names{"Footer", "Row A", "Row"}));
  EXPECT_EQ(ChildNames(At("Panel/Button")), (Names{"Label", "Icon"}));

  GameObject* panel = At("Panel");
  GameObject* button = At("Panel/Button");
  EXPECT_EQ(panel->tag(), "Respawn");
  EXPECT_EQ(panel->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(panel->transform()->localEulerAngles(), Vector3(0, 90, 0));
  EXPECT_EQ(panel->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(button->activeSelf());

  Probe* p = panel->GetComponent<Probe>();
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->label, "Start");
  EXPECT_EQ(p->offset, Vector3(1, -1, 0.5f));
  EXPECT_EQ(p->tint, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(p->mode, Mode::Fast);
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[0].name, "Globe");
  EXPECT_EQ(p->items[0].price, 30);
  EXPECT_EQ(p->items[0].anchor.get(), button->transform());
  EXPECT_FALSE(p->items[1].anchor);
  EXPECT_EQ(p->weights, (std::map<std::string, float>{{"north", 0.25f}, {"south", 0.75f}}));
  // An object's id stands for its component of the field's type.
  EXPECT_EQ(p->target.get(), button->transform());
  EXPECT_EQ(p->other.get(), canvas->GetComponent<Other>());
  EXPECT_EQ(p->buddy.get(), At("Bottom/Footer"));
  // Compared by address: the field must hold the very Prefab that Load returns, not a second copy
  // of the asset.
  EXPECT_EQ(p->rowTemplate.get(), Resources::Load<Prefab>("Prefabs/Row"));

  Probe* footer = At("Bottom/Footer")->GetComponent<Probe>();
  // A disabled component still gets its Awake, as Footer's line in the log below shows. Only the
  // inactive object Button is passed over.
  EXPECT_FALSE(footer->enabled());
  EXPECT_EQ(footer->mode, Mode::Slow);

  // Hooks ran only once everything existed, in hierarchy order; the inactive Button had none.
  EXPECT_EQ(g_log, (Names{"Awake Other Canvas", "Awake Probe Panel", "Awake Probe Footer", "Awake Probe Row A",
                          "Awake Other Icon", "Awake Probe Row", "Awake Other Icon"}));
  // These are copies that Awake took. Had it run as soon as the component was added, before its
  // fields were read and references resolved, they would be empty and false.
  EXPECT_EQ(p->awakeLabel, "Start");
  EXPECT_TRUE(p->awakeHadTarget);

  // Dropping the Awake lines leaves only the calls made by the two events. onDone passes no
  // argument, so "done" has to come from the stored call; std::to_string prints 0.5 with six
  // decimals.
  g_log.clear();
  p->onDone.Invoke();
  p->onValue.Invoke(0.5f);
  EXPECT_EQ(g_log, (Names{"Ping Canvas", "Say done", "Scale 0.500000"}));
}

TEST_F(SceneFileTest, TemplatesPlacedByASceneKeepTheirReferencesInsideEachCopy) {
  SceneManager::LoadScene("Menu");
  GameObject* rowA = At("Bottom/Row A");
  GameObject* row = At("Bottom/Row");
  // Both must exist, as the lines below dereference them.
  ASSERT_TRUE(rowA && row);
  // The entry's transform replaces the template root's pose; names are the entry's or the template's.
  EXPECT_EQ(row->transform()->localPosition(), Vector3(0, -30, 0));
  // Two copies of one template, each pointing at its own Icon. If references were copied as they
  // stand, both would lead to the same object.
  EXPECT_EQ(rowA->GetComponent<Probe>()->target.get(), rowA->transform()->Find("Icon"));
  EXPECT_EQ(row->GetComponent<Probe>()->target.get(), row->transform()->Find("Icon"));
  g_log.clear();
  row->GetComponent<Probe>()->onDone.Invoke();
  EXPECT_EQ(g_log, (Names{"Ping Icon"}));
  // The targets of stored calls are redirected into the copy in the same way as plain reference
  // fields.
  EXPECT_EQ(row->GetComponent<Probe>()->onDone.GetPersistentTarget(0), row->transform()->Find("Icon")->GetComponent<Other>());
}

TEST_F(SceneFileTest, AFileAddsComponentsToAPlacedTemplateAndReachesIntoItByPath) {
  SceneManager::CreateScene("T");
  // Id 1 is the root of the placed template. "components" adds to that root and "extend" adds to
  // an object inside it, found by path. A path may start from a component's id as well: {"ref":
  // 12, "path": "Icon"} begins at the object that carries component 12.
  SceneFile::Loaded r = SceneFile::LoadText(R"({"objects": [
      { "prefab": "Prefabs/Row", "id": 1, "name": "Skeleton",
        "components": [ { "id": 12, "type": "SfProbe",
                          "fields": { "label": "own", "target": {"ref": 1, "path": "Icon"},
                                      "other": {"ref": 1, "path": "Icon"}, "buddy": {"ref": 12, "path": "Icon"} } } ],
        "extend": [ { "path": "Icon", "components": [ { "id": 13, "type": "SfProbe",
                                                          "fields": { "label": "inside", "buddy": {"ref": 1} } } ] } ] },
      { "id": 3, "name": "Own", "components": [
        { "id": 31, "type": "SfProbe", "fields": { "buddy": {"ref": 1, "path": "Nowhere"} } } ] } ]})",
                                            "skeleton.scene");
  // The bad path in "Own" does not make the load fail: Ok stays true, and the problem is listed in
  // Diagnostics.
  ASSERT_TRUE(r.Ok());
  GameObject* root = GameObject::Find("Skeleton");
  ASSERT_NE(root, nullptr);
  std::vector<Probe*> probes;
  // The root now carries two Probes, so one GetComponent call cannot show both; walking the list
  // also checks their order.
  for (Component* c : root->components())
    if (auto* p = dynamic_cast<Probe*>(c)) probes.push_back(p);
  ASSERT_EQ(probes.size(), 2u) << "the template's own probe, then the file's";
  EXPECT_EQ(probes[0]->label, "row");
  Probe* own = probes[1];
  EXPECT_EQ(own->label, "own");
  GameObject* icon = root->transform()->Find("Icon")->gameObject();
  EXPECT_EQ(own->target.get(), icon->transform());
  EXPECT_EQ(own->other.get(), icon->GetComponent<Other>());
  EXPECT_EQ(own->buddy.get(), icon);
  // The template's Icon has an Other but no Probe, so a Probe found here came from the file's
  // "extend" entry.
  auto* inside = icon->GetComponent<Probe>();
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->label, "inside");
  EXPECT_EQ(inside->buddy.get(), root);
  // A path that leads nowhere is reported and leaves the field empty.
  EXPECT_FALSE(GameObject::Find("Own")->GetComponent<Probe>()->buddy);
  // Searched by substring, since a diagnostic also names the file and the object it came from.
  bool reported = false;
  for (auto& e : r.Diagnostics()) reported |= e.find("no object at 'Nowhere' below Skeleton") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(SceneFileTest, AFileSwitchesObjectsInsideAPlacedTemplateAndAddsChildrenThere) {
  SceneManager::CreateScene("T");
  // "Badge" gives its parent as a reference with a path and lands inside the template. "Lost" has
  // a path that leads nowhere, and "Odd" has the reference form without the path it needs.
  SceneFile::Loaded r = SceneFile::LoadText(R"({"objects": [
      { "prefab": "Prefabs/Row", "id": 1, "name": "Skeleton",
        "extend": [ { "path": "Icon", "active": false } ] },
      { "id": 2, "name": "Badge", "parent": {"ref": 1, "path": "Icon"},
        "components": [ { "id": 21, "type": "SfProbe", "fields": { "buddy": {"ref": 1, "path": "Icon"} } } ] },
      { "id": 3, "name": "Lost", "parent": {"ref": 1, "path": "Nowhere"} },
      { "id": 4, "name": "Odd", "parent": {"ref": 1} } ]})",
                                            "inside.scene");
  ASSERT_TRUE(r.Ok());
  GameObject* icon = GameObject::Find("Skeleton")->transform()->Find("Icon")->gameObject();
  EXPECT_FALSE(icon->activeSelf());
  // Exactly one child: neither "Lost" nor "Odd" may end up below Icon by mistake.
  ASSERT_EQ(icon->transform()->childCount(), 1);
  GameObject* badge = icon->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(badge->name(), "Badge");
  // Switching Icon off leaves the child's own flag alone. Badge is still active by itself, but not
  // in the hierarchy, because its parent is off.
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_FALSE(badge->activeInHierarchy());
  // Paths find inactive objects too; Icon was switched off by the same file.
  EXPECT_EQ(badge->GetComponent<Probe>()->buddy.get(), icon);
  // A path that leads nowhere, or a parent of neither form, is reported; the object stays a root.
  EXPECT_EQ(GameObject::Find("Lost")->transform()->parent(), nullptr);
  std::vector<std::string> want = {"no object at 'Nowhere' below Skeleton", "\"parent\" is an id or {\"ref\": id"};
  for (const std::string& w : want) {
    bool reported = false;
    for (auto& e : r.Diagnostics()) reported |= e.find(w) != std::string::npos;
    EXPECT_TRUE(reported) << w;
  }
}

TEST_F(SceneFileTest, BuiltInSceneNamesResolveToSceneFilesIgnoringCase) {
  // HasScene is asked before anything is registered or loaded, so a yes can only come from the
  // resolver finding a file.
  EXPECT_TRUE(SceneManager::HasScene("Menu"));
  EXPECT_TRUE(SceneManager::HasScene("menu"));
  EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
  EXPECT_FALSE(SceneManager::HasScene("Notes"));  // a text file in Scenes/ is no scene
  // A name is not a path: this one would lead back to the Menu file, yet it is refused.
  EXPECT_FALSE(SceneManager::HasScene("../Scenes/Menu"));
  Scene s = SceneManager::LoadScene("mEnU");
  EXPECT_TRUE(s.isLoaded());
  EXPECT_NE(At("Panel"), nullptr);
}

TEST_F(SceneFileTest, ErrorsNameFileObjectAndFieldAndTheRestStillLoads) {
  SceneManager::CreateScene("T");
  std::string file = Fixture("Scenes/Errors.scene");
  SceneFile::Loaded r = SceneFile::LoadFile(file);
  // Ok stays true however many fields or objects are bad; it turns false when the document itself
  // cannot be used, as the broken JSON test shows.
  EXPECT_TRUE(r.Ok());

  // Pieces of the messages in no required order. Each bad entry in the fixture needs one line
  // here, so a change to Errors.scene means a change to this table.
  const char* expected[] = {
      "object 'Typed': unknown component type 'NoSuchType'",
      "object 'Fields': component 'SfProbe': field 'speeed': unknown field",
      "object 'Fields': component 'SfProbe': field 'count': expected a number",
      "field 'tint': expected a colour",
      "field 'offset': expected a Vector3 {\"x\", \"y\", \"z\"}: 'z' is missing",
      "field 'mode': unknown value 'Sideways'",
      "field 'items[0]': unknown field 'prise'",
      "field 'target': no object or component has id 99",
      "field 'other': the reference is to GameObject 'Fields', which is not a SfOther",
      "field 'steps[1]': expected a whole number",
      "object 'Orphan': parent 42 is not an object of this file",
      "object 'Orphan': unknown key 'colour'",
      "id 4 is used twice",
      "field 'onDone[0]': method 'Vanish' is not registered on SfOther 'Good'",
      "field 'onDone[1]': method 'Count' takes an int argument, not a float argument",
      "object 'Pong': parent Ping would make a cycle; the object stays a root",
      "no template 'Prefabs/Missing'",
  };
  for (const char* text : expected) {
    int hits = 0;
    // Each text has to occur in exactly one diagnostic: 0 means the error is missing, 2 that it
    // was reported twice.
    for (auto& e : r.Diagnostics()) hits += e.find(text) != std::string::npos ? 1 : 0;
    EXPECT_EQ(hits, 1) << "wanted once: " << text << "\n" << LogText();
  }
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  for (auto& e : r.Diagnostics()) EXPECT_EQ(e.rfind(file + ": ", 0), 0u) << e;
  // Catches errors that the table does not list. The next line checks that the log received the
  // same number, one error line for each diagnostic.
  EXPECT_EQ(r.Diagnostics().size(), std::size(expected));
  EXPECT_EQ(CountLogOfType(LogType::Error), static_cast<int>(r.Diagnostics().size()));

  // Whatever was right is there, and a bad value left the field as it was.
  GameObject* good = GameObject::Find("Good");
  EXPECT_EQ(good->GetComponent<Other>()->value, 4);
  EXPECT_EQ(GameObject::Find("Typed")->GetComponent<Other>()->value, 5);
  Probe* fields = GameObject::Find("Fields")->GetComponent<Probe>();
  EXPECT_EQ(fields->label, "kept");
  // 0 and white are the defaults in Probe, so the bad values were dropped without storing a zero
  // or a partly read colour.
  EXPECT_EQ(fields->count, 0);
  EXPECT_EQ(fields->tint, Color::white());
  // An object whose parent is unknown is still created.
  EXPECT_NE(GameObject::Find("Orphan"), nullptr);
  EXPECT_NE(GameObject::Find("Twin"), nullptr);

  // Refused calls stay in the list but are never made, and are not reported again.
  ClearLog();
  g_log.clear();
  Probe* calls = GameObject::Find("Calls")->GetComponent<Probe>();
  // The list keeps all three calls, including Vanish and the Count call with the wrong argument
  // type, so their indexes stay as in the file. Only the third can run, so two Invokes give two
  // Ping lines.
  EXPECT_EQ(calls->onDone.GetPersistentEventCount(), 3);
  EXPECT_EQ(calls->onDone.GetPersistentMethodName(0), "Vanish");
  calls->onDone.Invoke();
  calls->onDone.Invoke();
  EXPECT_EQ(g_log, (Names{"Ping Good", "Ping Good"}));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
}

TEST_F(SceneFileTest, BrokenJsonIsOneErrorWithItsPositionAndBuildsNothing) {
  Scene s = SceneManager::CreateScene("T");
  std::string file = Fixture("Scenes/Broken.scene");
  SceneFile::Loaded r = SceneFile::LoadFile(file);
  EXPECT_FALSE(r.Ok());
  // ASSERT and not EXPECT, because the next lines read element 0.
  ASSERT_EQ(r.Diagnostics().size(), 1u);
  EXPECT_NE(r.Diagnostics()[0].find(file + ": broken JSON"), std::string::npos) << r.Diagnostics()[0];
  EXPECT_NE(r.Diagnostics()[0].find("line 4"), std::string::npos) << r.Diagnostics()[0];
  EXPECT_EQ(CountLogOfType(LogType::Error), 1);
  // The file is parsed before anything is built, so the scene stays empty and does not keep the
  // objects that came before the mistake.
  EXPECT_EQ(s.rootCount(), 0);

  // Well-formed JSON that is not a scene document: also one error, nothing built.
  ClearLog();
  // The second argument is the name that diagnostics start with, in place of a file path.
  // Assigning to `r` replaces the earlier result, so its old error is not counted again.
  r = SceneFile::LoadText("[{\"name\": \"A\"}]", "list.scene");
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Diagnostics(), (Names{"list.scene: expected a document {\"objects\": [...]}"}));
  EXPECT_EQ(s.rootCount(), 0);

  // A number too large for a double is broken JSON too, not an escaping exception.
  r = SceneFile::LoadText("{\"objects\": [{\"layer\": 4e4444}]}", "huge.scene");
  EXPECT_FALSE(r.Ok());
  ASSERT_EQ(r.Diagnostics().size(), 1u);
  EXPECT_NE(r.Diagnostics()[0].find("huge.scene: broken JSON"), std::string::npos) << r.Diagnostics()[0];
}

TEST_F(SceneFileTest, WrittenTreesReadBackTheSameAndWriteTheSameText) {
  SceneManager::LoadScene("Menu");
  GameObject* canvas = GameObject::Find("Canvas");
  // The tree is written, loaded from that text and written again. The same "Menu" argument is used
  // both times so that the two texts can be compared whole.
  std::string text = SceneFile::Format(SceneFile::Write({canvas}, "Menu"));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  // Short values stay on one line, so the text stays easy to edit by hand.
  EXPECT_NE(text.find("\"position\": [1, 2, 3]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"rowTemplate\": {\"asset\": \"Prefabs/Row\"}"), std::string::npos) << text;

  // The stream below is a temporary that closes at the end of its statement, so the file is
  // complete on disk before the scene is loaded from it.
  std::string path = dataDir() + "/copy.scene";
  { std::ofstream(path) << text; }
  SceneManager::RegisterScene("Copy", SceneFile::Builder(path));
  // Loading Menu has already logged its hooks; without this the list below would hold each line
  // twice.
  g_log.clear();
  SceneManager::LoadScene("Copy");
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  EXPECT_EQ(g_log, (Names{"Awake Other Canvas", "Awake Probe Panel", "Awake Probe Footer", "Awake Probe Row A",
                          "Awake Other Icon", "Awake Probe Row", "Awake Other Icon"}));
  // Looked up again, because `canvas` belongs to the scene that was loaded before.
  GameObject* copy = GameObject::Find("Canvas");
  // Comparing the text covers everything Write puts out, including ids and order, so both have to
  // come out the same for the same tree.
  EXPECT_EQ(SceneFile::Format(SceneFile::Write({copy}, "Menu")), text);
  Probe* p = At("Panel")->GetComponent<Probe>();
  EXPECT_EQ(p->target.get(), At("Panel/Button")->transform());
  EXPECT_EQ(p->tint, Color(1, 0, 0, 128 / 255.0f));
  // The second stored call must lead to the copy's own component, not to the one in the first
  // scene.
  EXPECT_EQ(p->onDone.GetPersistentTarget(1), copy->GetComponent<Other>());
}

TEST_F(SceneFileTest, WritingAReferenceToAnObjectOutsideTheTreeIsReported) {
  SceneManager::CreateScene("T");
  GameObject* a = GameObject::Create("A");
  GameObject* stranger = GameObject::Create("Stranger");
  // Stranger is a root of its own, so it is not part of the tree under A that gets written.
  a->AddComponent<Probe>()->buddy = stranger;
  a->AddComponent<Unregistered>();
  Json doc = SceneFile::Write({a});
  // Index 0 is the Probe: the transform is not listed among the components.
  const Json& fields = doc["objects"][0]["components"][0]["fields"];
  // The reference becomes null, because an id that no object in the document has could not be
  // resolved when reading it back.
  EXPECT_TRUE(fields["buddy"].is_null());
  EXPECT_EQ(doc["objects"][0]["components"].size(), 1u);
  // Write returns only the document, so its problems are looked for in the log. Neither one stops
  // the rest of A from being written.
  EXPECT_TRUE(LogContains("object 'A': component 'SfProbe': field 'buddy': the reference to GameObject 'Stranger' "
                          "points outside the written objects"));
  EXPECT_TRUE(LogContains("object 'A': a component of unregistered type Unregistered cannot be written"));
}

}  // namespace
