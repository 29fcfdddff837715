// Order of the component call-backs, activation, deferred destruction and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"

namespace {

// Shared by the components below, so that one list shows the order of call-backs across objects.
// Anything that calls back while a test runs adds to it.
std::vector<std::string> calls;

void Frame() {
    Engine::RunFrame(1.0 / 60);
}

/// Writes every call-back it receives into `calls`, tagged with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}
    // Lets a test act in the middle of the update pass. It runs after the Update entry is
    // recorded, so its effects appear behind that entry.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { calls.push_back(_label + ".Awake"); }
    void OnEnable() override { calls.push_back(_label + ".OnEnable"); }
    void Start() override { calls.push_back(_label + ".Start"); }
    void Update() override {
        calls.push_back(_label + ".Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { calls.push_back(_label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(_label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(_label + ".OnDestroy"); }

private:
    std::string _label;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Drops the entries of earlier tests, since the list outlives them.
    void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Recorder>("a");
    // Awake and OnEnable have run by the time AddComponent returns; Start waits for the next
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                               "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivated) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    // The child is active itself, but an inactive parent is enough to hold back even its Awake.
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(calls.back(), "c.OnDisable");
    parent.SetActive(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
    // Awake happens once in a lifetime, while OnEnable and OnDisable follow each change of the
    // parent.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.Awake"), 1);
}

TEST_F(LifecycleTest, DisablingDuringUpdateStopsLaterCallbacksThisFrame) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Recorder& ra = a.AddComponent<Recorder>("a");
    b.AddComponent<Recorder>("b");
    // Gets Awake, OnEnable and Start out of the way, so that the list compared below holds the
    // second frame only.
    Frame();
    calls.clear();
    // Object a updates before b, so b is switched off with its own Update still to come. It loses
    // both Update and LateUpdate, and its OnDisable is recorded at once rather than at the end of
    // the frame.
    ra.onUpdate = [&](Recorder&) { b.SetActive(false); };
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Recorder& ra = a.AddComponent<Recorder>("a");
    b.AddComponent<Recorder>("b");
    // The handle does not keep the object alive; it tests as false once the object is destroyed.
    Ref<GameObject> handle(b);
    Frame();
    calls.clear();
    ra.onUpdate = [&](Recorder& self) {
        Destroy(b);
        // Clearing the hook destroys the lambda that is running, so this has to stay its last
        // statement: captured variables must not be used after it.
        self.onUpdate = nullptr;
    };
    Frame();
    // b still updates this frame; it is gone once the frame ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    // Watches the child's component, though only the parent is destroyed below.
    Ref<Recorder> recorder(child.AddComponent<Recorder>("c"));
    Destroy(parent);
    EXPECT_TRUE(recorder);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(recorder);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    // The parent was the only root; the child goes with it and does not move up to the scene.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& a = GameObject::Create("a");
    Recorder& ra = a.AddComponent<Recorder>("a");
    Frame();
    calls.clear();
    ra.onUpdate = [](Recorder& self) {
        // The new component wakes inside the running update pass but is not added to it: neither
        // Update nor LateUpdate reaches it in this frame.
        self.gameObject().AddComponent<Recorder>("late");
        self.onUpdate = nullptr;
    };
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "late.Awake", "late.OnEnable",
                                               "a.LateUpdate"}));
    calls.clear();
    Frame();
    // Outstanding Start calls run before the frame's first Update, which is why late.Start comes
    // before a.Update even though a was created first.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "a.Update", "late.Update",
                                               "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    GameObject& a = GameObject::Create("a");
    Recorder& r = a.AddComponent<Recorder>("a");
    // Disabling before the first frame records OnDisable right away and leaves Start outstanding.
    // Start is not lost: it runs in the first frame after the component is enabled again.
    r.SetEnabled(false);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneUnloadDestroysItsObjectsAtTheEndOfTheFrame) {
    SceneManager::RegisterScene("Extra", [](Scene& scene) {
        // The builder passes the scene on to Create, so the object belongs to the scene being
        // loaded and goes away with it.
        GameObject::Create("extra", scene).AddComponent<Recorder>("x");
    });
    Scene* scene = SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(SceneManager::Find("extra"), nullptr);
    SceneManager::UnloadScene("Extra");
    // Unloading is deferred like Destroy, so the frame has to end before the checks below hold.
    Frame();
    EXPECT_EQ(calls.back(), "x.OnDestroy");
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(SceneManager::Find("extra"), nullptr);
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheOtherScene) {
    SceneManager::RegisterScene("Main", [](Scene& s) { GameObject::Create("menu", s); });
    SceneManager::RegisterScene("Mini", [](Scene& s) { GameObject::Create("ship", s); });
    SceneManager::LoadScene("Main");
    SceneManager::LoadScene("Mini", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load adds a scene without making it the active one.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_NE(SceneManager::Find("menu"), nullptr);
    EXPECT_NE(SceneManager::Find("ship"), nullptr);
    // A name that was never registered gives null.
    EXPECT_EQ(SceneManager::LoadScene("Nowhere", LoadSceneMode::Additive), nullptr);
}

TEST_F(LifecycleTest, FindSkipsInactiveObjectsButTypeSearchCanIncludeThem) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Recorder>("h");
    hidden.SetActive(false);
    // Search by name sees active objects only. Search by type does the same unless it is given
    // true, which includes inactive ones.
    EXPECT_EQ(SceneManager::Find("hidden"), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(SceneManager::FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace

namespace {

/// Looks for its sibling in Awake, which only works once the whole tree exists.
class NeedsSibling : public Component {
public:
    bool foundSibling = false;

protected:
    void Awake() override {
        // Searches the tree as it stands at this moment, so a child created later is not found.
        foundSibling = gameObject().GetComponentInChildren<Recorder>() != nullptr;
        calls.push_back("needs.Awake");
    }
};

TEST_F(LifecycleTest, InstantiateWakesTheTreeOnceItIsBuilt) {
    Prefab prefab{"Block", [](GameObject& root) {
                      // Added before "Cube" exists. If Awake ran straight from AddComponent, as it
                      // does outside a prefab, it would find no Recorder; the flag checked below
                      // is true only when waking waits for the builder to finish.
                      root.AddComponent<NeedsSibling>();
                      GameObject& child = GameObject::Create("Cube", &root.transform());
                      child.AddComponent<Recorder>("cube");
                      GameObject& hidden = GameObject::Create("Hidden", &root.transform());
                      hidden.AddComponent<Recorder>("hidden");
                      // Switched off while the tree is still being built, so its Recorder never
                      // wakes and "hidden.Awake" is missing from the expected list.
                      hidden.SetActive(false);
                  }};
    GameObject& block = Instantiate(prefab);
    EXPECT_EQ(block.name(), "Block");
    EXPECT_TRUE(block.GetComponent<NeedsSibling>()->foundSibling);
    // The tree wakes from the root down, and each component gets its OnEnable directly after its
    // Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"needs.Awake", "cube.Awake", "cube.OnEnable"}));

    block.transform().SetLocalPosition({1, 2, 3});
    // Copying an object takes a live instance instead of a prefab. The copy has the children and
    // the changed local position, and the result is a pointer because copying can fail.
    GameObject* copy = Instantiate(block);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_NE(copy->transform().Find("Cube"), nullptr);
    // An object made by Create does not come from a prefab and cannot be copied this way.
    EXPECT_EQ(Instantiate(GameObject::Create("plain")), nullptr);
}

}  // namespace

namespace {

/// Destroys another object from its own OnDestroy.
class TakesAlong : public Component {
public:
    Ref<GameObject> other;

protected:
    void OnDestroy() override {
        calls.push_back("takes.OnDestroy");
        // Asks for another destruction while one is being carried out, so the engine's list of
        // objects to destroy can grow as it is worked through.
        Destroy(other);
    }
};

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreObjectsAndPartsOfItsOwnTree) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.transform());
    GameObject& outsider = GameObject::Create("outsider");
    outsider.AddComponent<Recorder>("out");
    // One asks for its sibling in the same tree, the other for an object outside it.
    root.AddComponent<TakesAlong>().other = Ref<GameObject>(child);
    // This makes a chain: root asks for its child, which is already going with the tree, and the
    // child asks for an object outside the tree. Both requests have to be met within the one frame
    // below.
    child.AddComponent<TakesAlong>().other = Ref<GameObject>(outsider);
    // Fifty unrelated roots that have to survive, so a root count of exactly 50 shows that only
    // root and outsider have left.
    for (int i = 0; i < 50; ++i) {
        GameObject::Create("filler " + std::to_string(i)).AddComponent<Recorder>("f");
    }
    Destroy(root);
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 50);
    EXPECT_EQ(SceneManager::Find("outsider"), nullptr);
    // Exactly one call, so the object caught up in the chain is neither skipped nor destroyed
    // twice.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "out.OnDestroy"), 1);
}

}  // namespace
