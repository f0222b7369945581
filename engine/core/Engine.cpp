#include "engine/core/Engine.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

Engine::Engine() : scene_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("KeepAcrossSceneLoads")) {
  RoutineScheduler::SetCurrent(&routines_);
}

void Engine::Reset() {
  releasing_ = true;
  std::unique_ptr<Scene> scene = std::move(scene_);
  std::unique_ptr<Scene> kept = std::move(kept_);
  scene_ = std::make_unique<Scene>("");
  kept_ = std::make_unique<Scene>("KeepAcrossSceneLoads");
  for (auto* s : {scene.get(), kept.get()})
    while (!s->roots_.empty()) ReleaseNodeTree(s->RemoveRoot(s->roots_.back().get()));
  releasing_ = false;
  routines_.StopAll();
  routines_.ResumeEndOfFrame();  // collects the stopped records
  for (auto& s : systems_) s->OnSceneUnloaded();
  systems_.clear();
  systemByType_.clear();
  components_.Clear();
  enabled_.Clear();
  activeLists_.clear();
  freshLists_ = 0;
  Scene::ChangedShape();
  pendingAwake_.clear();
  destroyNodes_.clear();
  destroyComponents_.clear();
  snapshotProviders_.clear();
  inputSampler_ = nullptr;
  sceneManager_.builders_.clear();
  sceneManager_.pending_.reset();
  fixedAccumulator_ = 0;
  constructionDepth_ = 0;
  Time::Reset();
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  systemByType_.clear();
}

void Engine::RemoveSystems() {
  systems_.clear();
  systemByType_.clear();
}

void Engine::AddSnapshotProvider(std::string name, std::function<nlohmann::json()> provider) {
  for (auto& p : snapshotProviders_)
    if (p.first == name) {
      p.second = std::move(provider);
      return;
    }
  snapshotProviders_.emplace_back(std::move(name), std::move(provider));
}

Node* Engine::Find(const std::string& name) const {
  if (Node* n = scene_->Find(name)) return n;
  return kept_->Find(name);
}

// ---------------------------------------------------------------- frame

void Engine::RunFrame(double realDeltaSeconds) {
  // 1. Input: the platform hands over this frame's events (went down / held / went up).
  if (inputSampler_) inputSampler_();

  // 2. Time.
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(std::min<double>(realDeltaSeconds, Time::kMaxDeltaTime));
  Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::realtime += realDeltaSeconds;

  // 3. Physics in fixed steps of scaled time, then the queued trigger events.
  fixedAccumulator_ += Time::deltaTime;
  while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    for (auto& s : systems_) s->FixedStep(Time::kFixedDeltaTime);
  }
  for (auto& s : systems_) s->AfterFixedSteps();

  // 4. Start for components not yet started, then Update in creation order.
  UpdateComponents();

  // 5. Routines waiting frames, seconds, conditions or other routines.
  routines_.ResumeFrameWaits();

  // 6. Skeletons, animators and particles.
  for (auto& s : systems_) s->Animate(Time::deltaTime);

  // 7. LateUpdate.
  LateUpdateComponents();

  // 8. Render.
  for (auto& s : systems_) s->Render();

  // 9. Routines waiting for the end of the frame.
  routines_.ResumeEndOfFrame();

  // 10. Destruction, then a pending scene load.
  FlushDestroyQueue();
  ProcessPendingLoad();
}

// Only enabled components on active nodes are visited, in creation order. A component made
// during the Start pass starts next frame; one enabled during a pass after the current place
// in creation order still takes its turn in it, as a walk over every component would give it.
void Engine::UpdateComponents() {
  const uint64_t madeBeforeThisPass = nextSequence_ + 1;
  enabled_.ForEach(
      [](Component* c) {
        if (c->started_) return;
        c->started_ = true;
        c->Start();
      },
      madeBeforeThisPass);
  enabled_.ForEach([](Component* c) {
    if (c->started_ && !c->skipsUpdate_) c->Update();
  });
}

void Engine::LateUpdateComponents() {
  enabled_.ForEach([](Component* c) {
    if (c->started_ && !c->skipsLateUpdate_) c->LateUpdate();
  });
}

// ---------------------------------------------------------------- lifecycle

void Engine::MarkStale(ActiveListBase& list) {
  list.stale = true;
  --freshLists_;
}

void Engine::StaleListsHolding(const Node& subtree) {
  // Most changes come while every list is stale anyway (a scene or a level being built).
  if (freshLists_ == 0) return;
  listsToCheck_.clear();
  for (auto& list : activeLists_)
    if (list && KeepsChecking(*list)) listsToCheck_.push_back(list.get());
  if (!listsToCheck_.empty()) StaleListsUnder(subtree, listsToCheck_);
}

void Engine::StaleListsUnder(const Node& subtree, std::vector<ActiveListBase*>& fresh) {
  for (auto& c : subtree.Components()) {
    std::erase_if(fresh, [this, &c](ActiveListBase* list) {
      if (list->checkBudget > 0 && !list->Gathers(*c)) {
        --list->checkBudget;
        return false;
      }
      MarkStale(*list);
      return true;
    });
    if (fresh.empty()) return;
  }
  for (size_t i = 0; i < subtree.ChildCount() && !fresh.empty(); ++i) StaleListsUnder(*subtree.GetChild(i), fresh);
}

void Engine::StaleListsHolding(const Component& component) {
  if (freshLists_ == 0) return;
  for (auto& list : activeLists_)
    if (list && KeepsChecking(*list) && list->Gathers(component)) MarkStale(*list);
}

bool Engine::KeepsChecking(ActiveListBase& list) {
  if (list.stale) return false;
  // Made again at its next use whatever happens here, or not worth checking until then.
  if (list.whole != Scene::WholeShapeVersion() || ++list.changesSinceUse > kChangesCheckedUnused) {
    MarkStale(list);
    return false;
  }
  return true;
}

void Engine::OnComponentAttached(Component* c) {
  c->sequence_ = ++nextSequence_;
  components_.Add(c, c->sequence_);
  Scene::ChangedShapeAt(*c);
  if (constructionDepth_ > 0) {
    pendingAwake_.emplace_back(c);
    return;
  }
  AwakenIfReady(c);
}

void Engine::AwakenIfReady(Component* c) {
  if (c->awakened_ || c->destroyed_ || constructionDepth_ > 0) return;
  if (!c->node_->IsActiveInHierarchy()) return;  // woken when its node first becomes active
  c->awakened_ = true;
  c->Awake();
  if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && c->node_->IsActiveInHierarchy()) {
    c->SetEnableCalled(true);
    c->OnEnable();
  }
}

void Engine::EndConstruction() {
  if (constructionDepth_ > 0) --constructionDepth_;
  if (constructionDepth_ > 0) return;
  std::vector<Ref<Component>> pending;
  pending.swap(pendingAwake_);
  for (auto& ref : pending)
    if (Component* c = ref.Get()) AwakenIfReady(c);
}

void Engine::QueueDestroy(Node* node) {
  Scene::ChangedShapeUnder(*node);  // lookups skip what is on its way out
  node->destroyPending_ = true;
  for (auto& c : node->components_) c->destroyPending_ = true;
  destroyNodes_.emplace_back(node);
}

void Engine::QueueDestroy(Component* component) {
  Scene::ChangedShapeAt(*component);
  component->destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::ReleaseComponent(Component* c) {
  if (c->enableCalled_) {
    c->SetEnableCalled(false);
    c->OnDisable();
  }
  if (c->awakened_ && !c->destroyed_) c->OnDestroy();
  c->destroyed_ = true;
  routines_.StopAllOwnedBy(c->GetId());
  components_.Remove(c, c->sequence_);
}

void Engine::OnComponentEnabled(Component* c) { enabled_.Add(c, c->sequence_); }

void Engine::OnComponentDisabled(Component* c) { enabled_.Remove(c, c->sequence_); }

void Engine::ReleaseNodeTree(std::unique_ptr<Node> node) {
  if (!node) return;
  Scene::ChangedShapeUnder(*node);
  ReleaseTree(*node);
  Scene::ChangedShapeUnder(*node);  // lookups made while it went see it gone
}

void Engine::ReleaseTree(Node& node) {
  // Children first is what callers of OnDestroy expect least; parents first matches the engines
  // the rules were written for: a parent's OnDestroy may still read its children.
  for (auto& c : node.components_) ReleaseComponent(c.get());
  while (!node.children_.empty()) {
    std::unique_ptr<Node> child = std::move(node.children_.back());
    node.children_.pop_back();
    child->parent_ = nullptr;
    child->Moved();
    child->RefreshActivity();
    ReleaseTree(*child);
  }
  node.components_.clear();
}

void Engine::FlushDestroyQueue() {
  // Destruction can queue more destruction (OnDestroy destroying others): loop until empty.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      ReleaseComponent(c);
      Scene::ChangedShapeAt(*c);
      auto& list = c->node_->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& ref : nodes) {
      Node* n = ref.Get();
      if (n == nullptr) continue;
      ReleaseNodeTree(n->DetachFromParent());
    }
  }
}

// ---------------------------------------------------------------- scenes

void Engine::UnloadScene() {
  std::unique_ptr<Scene> old = std::move(scene_);
  scene_ = std::make_unique<Scene>("");
  while (!old->roots_.empty()) ReleaseNodeTree(old->RemoveRoot(old->roots_.back().get()));
  Scene::ChangedShape();
  for (auto& s : systems_) s->OnSceneUnloaded();
}

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = sceneManager_.builders_.find(name);
  if (it == sceneManager_.builders_.end()) {
    Log::Error("scene \"" + name + "\" is not part of the game");
    return false;
  }
  sceneManager_.pending_.reset();
  ++sceneManager_.loads_;
  UnloadScene();
  scene_ = std::make_unique<Scene>(name);
  Scene::ChangedShape();
  SceneManager::Builder builder = it->second;  // a copy: the builder may register scenes
  BeginConstruction();
  builder(*scene_);
  EndConstruction();
  return true;
}

void Engine::ProcessPendingLoad() {
  if (!sceneManager_.pending_) return;
  std::string name = *sceneManager_.pending_;
  sceneManager_.pending_.reset();
  LoadSceneNow(name);
}

// ---------------------------------------------------------------- snapshot

nlohmann::json Engine::BuildSnapshot() const { return BuildSnapshotOf({}); }

nlohmann::json Engine::BuildSnapshotSection(std::string_view section) const { return BuildSnapshotOf(section); }

nlohmann::json Engine::BuildSnapshotOf(std::string_view only) const {
  const auto wanted = [only](std::string_view section) { return only.empty() || only == section; };
  nlohmann::json root = nlohmann::json::object();
  if (wanted("scene")) root["scene"] = scene_->GetName();
  if (wanted("frame")) root["frame"] = Time::frameCount;
  if (wanted("time")) root["time"] = {{"time", Time::time}, {"realtime", Time::realtime}, {"timeScale", Time::timeScale}};
  if (wanted("nodes")) root["nodes"] = NodesSnapshot();
  for (auto& [name, provider] : snapshotProviders_)
    if (wanted(name)) root[name] = provider();
  components_.ForEachUnchanged([&root, &only](Component* c) {
    if (c->destroyed_) return;
    const std::string_view declared = c->SnapshotSection();
    if (!only.empty() && !declared.empty() && declared != only) return;
    c->WriteSnapshot(root);
  });
  return root;
}

nlohmann::json Engine::NodesSnapshot() const {
  // Named nodes, the first of each name winning; built sorted so the object fills in one pass.
  std::vector<std::pair<std::string_view, bool>> named;
  std::unordered_set<std::string_view> seen;
  auto addNodes = [&](const Scene& s) {
    s.ForEachNode([&](Node& n) {
      if (!n.GetName().empty() && seen.insert(n.GetName()).second) named.emplace_back(n.GetName(), n.IsActiveInHierarchy());
      return true;
    });
  };
  addNodes(*scene_);
  addNodes(*kept_);
  std::sort(named.begin(), named.end());
  nlohmann::json nodes = nlohmann::json::object();
  auto& object = nodes.get_ref<nlohmann::json::object_t&>();
  for (auto& [name, active] : named)
    object.emplace_hint(object.end(), std::string(name), nlohmann::json{{"active", active}});
  return nodes;
}

}  // namespace engine
