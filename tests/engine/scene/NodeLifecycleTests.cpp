/*
 * Follows nodes and components through creation, activation, frames, cloning and destruction. Many
 * tests attach a Probe, whose hooks write tagged entries into the fixture's log through a global
 * pointer, and then take the log after a step to compare the exact order. Frame plays one frame by
 * hand, with deferred destruction as its last phase. Nodes are created without naming a scene, yet
 * they land in the fixture's scene, so that scene must exist first.
 */
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Set while a fixture is alive. When it is null, Probe hooks still run but record nothing.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
public:
    // Outside a creation batch, an active node runs the create and enable hooks inside
    // AddComponent. A tag assigned afterwards is too late for those entries, which then carry the
    // default "p"; a tag passed here labels them too.
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    std::string tag;
    Handle<Node> target;
    Handle<Probe> peer;

    // Hands both handles to the visitor, which lets cloning redirect those that point into the
    // copied subtree.
    void VisitReferences(ReferenceVisitor& v) override {
        v(target);
        v(peer);
    }

protected:
    void OnCreate() override { Log("create"); }
    void OnEnabled() override { Log("enable"); }
    void OnFirstFrame() override { Log("first"); }
    void OnUpdate() override { Log("update"); }
    void OnLateUpdate() override { Log("late"); }
    void OnDisabled() override { Log("disable"); }
    void OnDestroyed() override { Log("destroy"); }

private:
    void Log(const char* what) {
        if (g_log) g_log->push_back(tag + ":" + what);
    }
};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { g_log = &log; }
    // Runs before the members are destroyed, so probes that go down with the scene no longer write
    // to the log.
    ~SceneFixture() override { g_log = nullptr; }
    // The order matters: destruction comes last, so a node marked earlier in the frame still gets
    // its updates.
    void Frame() {
        scene.RunFirstFrame();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.RunDeferredDestroy();
    }
    // Returns the entries and leaves the log empty. Tests also call it without using the result,
    // to discard what their setup logged.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    Scene scene;
};

using Log = std::vector<std::string>;

TEST_F(SceneFixture, HooksRunInDocumentedOrder) {
    Node& n = Node::Create("A");
    n.AddComponent<Probe>();
    EXPECT_EQ(Take(), (Log{"p:create", "p:enable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"p:first", "p:update", "p:late"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"p:update", "p:late"}));
    n.SetActive(false);
    EXPECT_EQ(Take(), (Log{"p:disable"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    n.SetActive(true);
    // Destroy only marks the node, so the log holds nothing but the enable from the line above.
    Node::Destroy(n);
    EXPECT_EQ(Take(), (Log{"p:enable"}));
    Frame(); // still updates in the frame it was destroyed in, then goes at the end
    EXPECT_EQ(Take(), (Log{"p:update", "p:late", "p:disable", "p:destroy"}));
}

TEST_F(SceneFixture, InactiveNodeCreatesButDoesNotEnableUntilActivated) {
    Node& parent = Node::Create("Parent");
    parent.SetActive(false);
    Node& child = Node::Create("Child", &parent);
    auto& probe = child.AddComponent<Probe>();
    // The create hook does not wait for activation, even under an inactive parent; the enable hook
    // does.
    EXPECT_EQ(Take(), (Log{"p:create"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Frame();
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_TRUE(probe.isActiveAndEnabled());
    Frame();
    // The first-frame hook was not used up by the frame that ran while the node was inactive. It
    // comes in the first frame after enabling.
    EXPECT_EQ(Take(), (Log{"p:enable", "p:first", "p:update", "p:late"}));
}

TEST_F(SceneFixture, EnabledFlagIsSeparateFromActivity) {
    Node& n = Node::Create("A");
    auto& probe = n.AddComponent<Probe>();
    Take();
    probe.enabled(false);
    n.SetActive(false);
    n.SetActive(true);
    // One entry only: the component was already disabled, so switching its node off and on calls
    // no further hook.
    EXPECT_EQ(Take(), (Log{"p:disable"}));
    probe.enabled(true);
    EXPECT_EQ(Take(), (Log{"p:enable"}));
}

TEST_F(SceneFixture, ParentHearsBeforeChildrenAndCascadeStopsAtInactiveChild) {
    Node& a = Node::Create("A");
    Node& b = Node::Create("B", &a);
    Node& c = Node::Create("C", &a);
    // The tags are set after the create and enable hooks have run, so those entries say "p". The
    // Take below discards them.
    a.AddComponent<Probe>().tag = "a";
    b.AddComponent<Probe>().tag = "b";
    c.AddComponent<Probe>().tag = "c";
    c.SetActive(false);
    Take();
    a.SetActive(false);
    // C was switched off by itself and has nothing to disable. It also stays off when A returns,
    // because its own flag is still false.
    EXPECT_EQ(Take(), (Log{"a:disable", "b:disable"}));
    a.SetActive(true);
    EXPECT_EQ(Take(), (Log{"a:enable", "b:enable"}));
    EXPECT_FALSE(c.activeInHierarchy());
}

TEST_F(SceneFixture, DeferredDestroyKeepsHandlesAliveUntilEndOfFrame) {
    Node& n = Node::Create("A");
    Node& child = Node::Create("B", &n);
    auto& probe = child.AddComponent<Probe>();
    Handle<Node> hn = n, hc = child;
    Handle<Probe> hp = probe;
    Node::Destroy(n);
    EXPECT_TRUE(hn && hc && hp);
    EXPECT_TRUE(n.destroyPending());
    // This phase alone ends the nodes' lives. The child goes with its parent, and the handles to
    // both nodes and to the component turn false together.
    scene.RunDeferredDestroy();
    EXPECT_FALSE(hn);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hp);
    EXPECT_EQ(hp.get(), nullptr);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneFixture, DestroyImmediateIsAtOnceAndIdsAreNeverReused) {
    Node& n = Node::Create("A");
    const InstanceId first = n.instanceId();
    Handle<Node> h = n;
    Node::DestroyImmediate(n);
    EXPECT_FALSE(h);
    Node& m = Node::Create("A");
    // The new node has the same name as the destroyed one, yet its id is higher, so an old id
    // cannot match it.
    EXPECT_GT(m.instanceId(), first);
    auto& p = m.AddComponent<Probe>();
    Handle<Probe> hp = p;
    Take();
    // The same call takes a component. The node survives, and the disable hook runs before the
    // destroy hook.
    Node::DestroyImmediate(p);
    EXPECT_EQ(Take(), (Log{"p:disable", "p:destroy"}));
    EXPECT_FALSE(hp);
    EXPECT_EQ(m.GetComponent<Probe>(), nullptr);
}

TEST_F(SceneFixture, DestroyedNodesCannotBeMovedBackIntoTheTree) {
    Node& live = Node::Create("Live");
    Node& parent = Node::Create("Parent");
    Node& child = Node::Create("Child", &parent);
    Node& gone = Node::Create("Gone");
    Node::DestroyImmediate(gone);
    // Both directions are refused: moving a destroyed node and placing a node under a destroyed
    // parent. The checks after these calls show that a refused move leaves the live node's parent
    // and children as they were.
    EXPECT_THROW(gone.SetParent(&live), std::logic_error);
    EXPECT_THROW(live.InsertChild(0, gone), std::logic_error);
    Node::DestroyImmediate(parent); // its child goes with it
    EXPECT_THROW(child.SetParent(&live), std::logic_error);
    EXPECT_THROW(live.SetParent(&parent), std::logic_error) << "a destroyed parent";
    EXPECT_EQ(live.childCount(), 0u);
    EXPECT_EQ(live.parent(), nullptr);

    Node& pending = Node::Create("Pending");
    Node::Destroy(pending); // still usable until the end of the frame
    pending.SetParent(&live);
    EXPECT_EQ(live.childCount(), 1u);
}

TEST_F(SceneFixture, ComponentEnabledDuringUpdateStartsNextFrame) {
    Node& a = Node::Create("A");
    // The flag limits it to one Probe; otherwise another would be added in each frame.
    struct Spawner : Component {
        bool spawned = false;
        void OnUpdate() override {
            if (!spawned) node().AddComponent<Probe>("late-born");
            spawned = true;
        }
    };
    a.AddComponent<Spawner>();
    Frame();
    // The new component gets its create and enable hooks at once but joins neither the update nor
    // the late update of the running frame.
    EXPECT_EQ(Take(), (Log{"late-born:create", "late-born:enable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"late-born:first", "late-born:update", "late-born:late"}));
}

TEST_F(SceneFixture, ComponentLookups) {
    Node& root = Node::Create("Root");
    Node& a = Node::Create("A", &root);
    Node& b = Node::Create("B", &a);
    Node& c = Node::Create("C", &root);
    auto& pb = b.AddComponent<Probe>();
    auto& pc = c.AddComponent<Probe>();
    a.SetActive(false);
    // By default the search skips inactive branches. B is below the inactive A, so the probe on C
    // is found although B comes first in the tree.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pc);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &pb); // depth first
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{&pb, &pc}));
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(false), (std::vector<Probe*>{&pc}));
    // The upward search begins at the node itself, so B finds its own transform rather than that
    // of A.
    EXPECT_EQ(b.GetComponentInParent<RectTransform>(true), &b.rectTransform());
    EXPECT_EQ(pb.GetComponentInParent<Probe>(true), &pb);
    // An existing component is returned and no second one is added.
    EXPECT_EQ(&c.GetOrAddComponent<Probe>(), &pc);
    EXPECT_EQ(root.Find("A/B"), &b);
    EXPECT_EQ(root.Find("A/X"), nullptr);
    // A path given to the scene starts with the root's name, while a path given to a node starts
    // below that node.
    EXPECT_EQ(scene.Find("Root/C"), &c);
    EXPECT_EQ(b.path(), "Root/A/B");
    EXPECT_EQ(scene.FindFirstObjectOfType<Probe>(), &pc);
    pc.enabled(false);
    // The scene-wide search passes over disabled components: C's probe is off and B's is still
    // inside an inactive branch.
    EXPECT_EQ(scene.FindFirstObjectOfType<Probe>(), nullptr);
}

TEST_F(SceneFixture, SiblingOrder) {
    Node& root = Node::Create("Root");
    Node& a = Node::Create("A", &root);
    Node& b = Node::Create("B", &root);
    Node& c = Node::Create("C", &root);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0).name() + root.GetChild(1).name() + root.GetChild(2).name(), "BCA");
    // The order goes from B, C, A back to A, B, C.
    a.siblingIndex(0);
    EXPECT_EQ(a.siblingIndex(), 0);
    // An index past the end is clamped to the last place, here 2.
    c.siblingIndex(99);
    EXPECT_EQ(c.siblingIndex(), 2);
    Node& d = Node::Create("D");
    // Inserting at 1 gives A, D, B, C, which moves B from 1 to 2. The call also sets the parent of
    // D.
    root.InsertChild(1, d);
    EXPECT_EQ(d.parent(), &root);
    EXPECT_EQ(d.siblingIndex(), 1);
    EXPECT_EQ(b.siblingIndex(), 2);
    // A node may go neither under itself nor under its own descendant, since either would close a
    // loop in the tree.
    EXPECT_THROW(d.SetParent(&d), std::logic_error);
    EXPECT_THROW(root.SetParent(&b), std::logic_error);
}

TEST_F(SceneFixture, UnloadKeepsPersistentRoots) {
    Node& keep = Node::Create("Keep");
    keep.PersistForProcess();
    Node::Create("Drop").AddComponent<Probe>();
    Take();
    scene.UnloadAll();
    // Unloading skips the persistent root, and the dropped one goes through disable before
    // destroy.
    EXPECT_EQ(Take(), (Log{"p:disable", "p:destroy"}));
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "Keep");
}

TEST_F(SceneFixture, CloneRemapsReferencesIntoTheCopyAndCreatesAfterBuild) {
    Node& outside = Node::Create("Outside");
    Node& tpl = Node::Create("Template");
    Node& label = Node::Create("Label", &tpl);
    auto& ok = label.AddComponent<Probe>();
    ok.tag = "ok";
    auto& root = tpl.AddComponent<Probe>();
    root.tag = "root";
    root.target = label;
    root.peer = ok;
    ok.target = outside; // outside the subtree: stays as it is
    tpl.SetActive(false);
    tpl.rectTransform().sizeDelta({30, 40});
    Take();

    // The tags in the log show that the fields are copied before OnCreate runs; a Probe with its
    // defaults would log as "p".
    Node& copy = scene.Instantiate(tpl);
    // Clones of inactive templates are created at once (tree order), enabled only when activated.
    EXPECT_EQ(Take(), (Log{"root:create", "ok:create"}));
    auto* copyRoot = copy.GetComponent<Probe>();
    Node* copyLabel = copy.Find("Label");
    ASSERT_TRUE(copyRoot && copyLabel);
    EXPECT_EQ(copyRoot->target.get(), copyLabel);
    // The component handle follows the copy as well: it points to the probe on the copied label,
    // not to the template's.
    EXPECT_EQ(copyRoot->peer.get(), copyLabel->GetComponent<Probe>());
    EXPECT_EQ(copyLabel->GetComponent<Probe>()->target.get(), &outside);
    EXPECT_NE(copy.instanceId(), tpl.instanceId());
    EXPECT_EQ(copy.rectTransform().sizeDelta(), (Vector2{30, 40}));
    EXPECT_FALSE(copy.activeSelf());
    copy.SetActive(true);
    EXPECT_EQ(Take(), (Log{"root:enable", "ok:enable"}));

    Node& parent = Node::Create("Parent");
    // The source is itself a clone and active by now, and so is the new parent, so create and
    // enable both run within the call.
    Node& active = scene.Instantiate(*copyLabel, &parent);
    EXPECT_EQ(active.parent(), &parent);
    EXPECT_EQ(Take(), (Log{"ok:create", "ok:enable"}));
}

TEST_F(SceneFixture, DestroyDuringIterationIsSafe) {
    Node& a = Node::Create("A");
    Node& b = Node::Create("B");
    struct Killer : Component {
        Handle<Node> victim;
        void OnUpdate() override {
            // The handle turns false once the victim is gone, so later updates do nothing.
            if (victim) Node::DestroyImmediate(*victim);
        }
    };
    a.AddComponent<Killer>().victim = b;
    b.AddComponent<Probe>().tag = "b";
    Take();
    Frame();
    auto got = Take();
    // B had its first-frame hook before the updates began. A updates first and destroys B, so
    // there is no update entry for B.
    EXPECT_EQ(got, (Log{"b:first", "b:disable", "b:destroy"}));
}

TEST_F(SceneFixture, EachFrameHookIsCalledEveryFrameWhateverTheOtherHookAndAnEnableCycle) {
    // Components that override only one of the frame hooks, or neither (those leave the
    // scene's per-frame list): the overridden hook keeps running, also after a disable and enable.
    struct UpdateOnly : Component {
        int calls = 0;
        void OnUpdate() override { ++calls; }
    };
    struct LateOnly : Component {
        int calls = 0;
        void OnLateUpdate() override { ++calls; }
    };
    struct Neither : Component {};
    Node& node = Node::Create("Node");
    auto& update = node.AddComponent<UpdateOnly>();
    auto& late = node.AddComponent<LateOnly>();
    auto& neither = node.AddComponent<Neither>();
    const std::size_t live = scene.liveComponentCount();
    for (int i = 0; i < 3; ++i) Frame();
    for (Component* c : std::vector<Component*>{&update, &late, &neither}) c->enabled(false);
    // Disabled components leave the count. The one without frame hooks counts as well, hence
    // three.
    EXPECT_EQ(scene.liveComponentCount(), live - 3);
    for (Component* c : std::vector<Component*>{&update, &late, &neither}) c->enabled(true);
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(scene.liveComponentCount(), live);
    for (int i = 0; i < 2; ++i) Frame();
    // Three frames before the switching and two after it make five. Disabling and enabling add no
    // calls by themselves.
    EXPECT_EQ(update.calls, 5);
    EXPECT_EQ(late.calls, 5);
    EXPECT_TRUE(neither.isActiveAndEnabled());
}

TEST_F(SceneFixture, AnActivationWalkGoesOnWhenItsHooksDestroyWhatItWalks) {
    // Switching the parent on: the first child's hook destroys at once its own node, the node
    // after it and a component of its own still to be walked; the walk must neither touch what
    // was freed nor stop early (the address sanitizer reports the first, the log the second).
    Node& parent = Node::Create("Parent");
    parent.SetActive(false);
    Node& first = Node::Create("First", &parent);
    Node& second = Node::Create("Second", &parent);
    Node& third = Node::Create("Third", &parent);
    struct Killer : Component {
        Handle<Node> self, next;
        Handle<Component> later;
        // Its own node comes last, because destroying it also destroys this component, whose
        // handles are read before that.
        void OnEnabled() override {
            if (later) Node::DestroyImmediate(*later);
            if (next) Node::DestroyImmediate(*next);
            if (self) Node::DestroyImmediate(*self);
        }
    };
    auto& killer = first.AddComponent<Killer>();
    auto& later = first.AddComponent<Probe>("later");
    killer.self = first;
    killer.next = second;
    killer.later = later;
    second.AddComponent<Probe>("second");
    third.AddComponent<Probe>("third");
    Take();
    parent.SetActive(true);
    // The first two were never enabled, so they log a destroy without a disable. The third is
    // still reached by the walk.
    EXPECT_EQ(Take(), (Log{"later:destroy", "second:destroy", "third:enable"}));
    Frame();
    EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(SceneFixture, AHookThatSwitchesItsNodeOffDuringTheWalkLeavesTheRestOff) {
    Node& node = Node::Create("Node");
    // The node is switched off before the component is added, so the hook waits for the activation
    // under test.
    node.SetActive(false);
    struct Switcher : Component {
        void OnEnabled() override { node().SetActive(false); }
    };
    // Added before the Probe so that its hook runs first; the Probe and the child must then stay
    // off.
    node.AddComponent<Switcher>();
    node.AddComponent<Probe>("after");
    Node::Create("Child", &node).AddComponent<Probe>("child");
    Take();
    node.SetActive(true);
    EXPECT_EQ(Take(), Log{});
    EXPECT_FALSE(node.activeInHierarchy());
    EXPECT_FALSE(node.GetComponent<Probe>()->isActiveAndEnabled());
}

} // namespace

namespace {
// Clones a template in its own OnCreate, as knobs do.
class Cloner : public Component {
public:
    Handle<Node> source;
    int creates = 0;
    void VisitReferences(ReferenceVisitor& v) override { v(source); }

protected:
    // Without a source it only counts the call. Otherwise it puts a clone under its own node while
    // create hooks are still being run.
    void OnCreate() override {
        ++creates;
        if (Node* s = source.get()) node().scene().Instantiate(*s, &node());
    }
};
} // namespace

TEST_F(SceneFixture, ACloneMadeInOnCreateJoinsTheRunningFlush) {
    Node& templ = Node::Create("Template");
    templ.AddComponent<Probe>("t");
    log.clear();
    Cloner* cloner = nullptr;
    {
        // Holds back the create hooks until the block ends, which gives time to set the source.
        // Without the batch OnCreate would run inside AddComponent, find an empty handle and clone
        // nothing.
        Scene::CreationBatch batch(scene);
        Node& owner = Node::Create("Owner");
        cloner = &owner.AddComponent<Cloner>();
        cloner->source = &templ;
    }
    // The clone added during the flush must not make the owner's hook run again.
    EXPECT_EQ(cloner->creates, 1);
    EXPECT_EQ(Take(), (Log{"t:create", "t:enable"}));
}
