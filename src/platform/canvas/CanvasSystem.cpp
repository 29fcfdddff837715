#include "platform/canvas/CanvasSystem.h"

#include "platform/gfx/ttf/GlyphAtlas.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/UiDrawList.h"

namespace {

struct Layer {
    Canvas* canvas;
    int order;
    std::vector<int> key;
};

struct CanvasState {
    bool installed = false;
    std::vector<Canvas*> canvases;  // enabled canvases on active objects
    // Reused by every sort into draw order, so a frame's sorts allocate nothing once warm.
    std::vector<Layer> layers;
    std::vector<Canvas*> drawOrder;
    int visitDepth = 0;  // ForEachElement calls under way
    std::vector<Graphic*> raycastTargets;
};

CanvasState& State() {
    static CanvasState state;
    return state;
}

const ClassStateReset canvasReset{[] { State() = CanvasState{}; }};

// Scene load order, then sibling indices from the root down: sorts like a depth-first walk.
void HierarchyKey(const GameObject& object, std::vector<int>& key) {
    key.clear();
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        key.push_back(t->GetSiblingIndex());
    }
    int sceneIndex = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        if (&SceneManager::GetSceneAt(i) == &object.scene()) {
            sceneIndex = i;
        }
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
}

using Visitor = std::function<void(GameObject&, const GroupState&)>;

void Visit(GameObject& object, const GroupState& above, bool isLayerRoot, const Visitor& visit) {
    if (!object.activeSelf() || object.IsDestroyPending()) {
        return;
    }
    if (!isLayerRoot) {
        // A canvas with its own sorting is drawn as a layer of its own.
        Canvas* nested = object.GetComponent<Canvas>();
        if (nested != nullptr && nested->enabled() && nested->overrideSorting) {
            return;
        }
    }
    GroupState state = CanvasGroup::Apply(object, above);
    visit(object, state);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Visit(t.GetChild(i).gameObject(), state, false, visit);
    }
}

}  // namespace

void CanvasSystem::Install() {
    auto& s = State();
    if (s.installed) {
        return;
    }
    s.installed = true;
    Engine::AddFrameHook(FramePhase::LateUpdate, [] {
        UiDrawList& list = Renderer::Current().uiDrawList();
        list.Clear();
        // The last frame's quads are gone: the glyph cache may start over on pages nobody holds.
        GlyphAtlas::StartOverIfDue();
        BuildDrawList(list);
    });
}

void CanvasSystem::Register(Canvas& canvas) {
    auto& all = State().canvases;
    if (std::find(all.begin(), all.end(), &canvas) == all.end()) {
        all.push_back(&canvas);
    }
}

void CanvasSystem::Unregister(Canvas& canvas) {
    std::erase(State().canvases, &canvas);
}

namespace {

// Sorts the layers into `out`, reusing the state's buffers (their keys keep their room).
void SortLayers(std::vector<Canvas*>& out) {
    auto& s = State();
    size_t used = 0;
    for (Canvas* c : s.canvases) {
        if (!c->isActiveAndEnabled() || c->IsDestroyPending() ||
            c->gameObject().IsDestroyPending()) {
            continue;
        }
        if (c->isRootCanvas() || c->overrideSorting) {
            if (used == s.layers.size()) {
                s.layers.emplace_back();
            }
            Layer& layer = s.layers[used++];
            layer.canvas = c;
            layer.order = c->EffectiveSortingOrder();
            HierarchyKey(c->gameObject(), layer.key);
        }
    }
    // An insertion sort by swaps: stable, and without the buffer a stable sort allocates; the
    // layers past `used` keep their keys' room for later frames. There are a few dozen.
    auto before = [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    };
    for (size_t i = 1; i < used; ++i) {
        for (size_t j = i; j > 0 && before(s.layers[j], s.layers[j - 1]); --j) {
            std::swap(s.layers[j], s.layers[j - 1]);
        }
    }
    auto end = s.layers.begin() + static_cast<std::ptrdiff_t>(used);
    out.clear();
    for (auto it = s.layers.begin(); it != end; ++it) {
        out.push_back(it->canvas);
    }
}

}  // namespace

std::vector<Canvas*> CanvasSystem::CanvasesInDrawOrder() {
    std::vector<Canvas*> result;
    SortLayers(result);
    return result;
}

void CanvasSystem::UpdateLayout() {
    RectTransform::SizeCachePass sizes;
    // By index: nothing here should change the registry, and if it did the walk stays valid.
    auto& canvases = State().canvases;
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->UpdateLayout();
        }
    }
}

void CanvasSystem::ForEachElement(const Visitor& visit) {
    auto& s = State();
    // The shared order list is only walked by the outermost visit; a visit started from a
    // visitor sorts into a list of its own.
    std::vector<Canvas*> nested;
    std::vector<Canvas*>& order = s.visitDepth == 0 ? s.drawOrder : nested;
    SortLayers(order);
    ++s.visitDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{s.visitDepth};
    for (size_t i = 0; i < order.size(); ++i) {
        Canvas* c = order[i];
        GameObject& object = c->gameObject();
        Transform* parent = object.transform().parent();
        GroupState above =
            parent != nullptr ? CanvasGroup::StateOf(parent->gameObject()) : GroupState{};
        Visit(object, above, true, visit);
    }
}

void CanvasSystem::BuildDrawList(UiDrawList& list) {
    RectTransform::SizeCachePass sizes;
    UpdateLayout();
    // Controls set their graphics' tints first: a control's graphic may be drawn before it.
    ForEachElement([](GameObject& object, const GroupState& groups) {
        object.ForEachComponent<Selectable>([&groups](Selectable& s) {
            if (s.enabled()) {
                s.UpdateTransition(groups.interactable);
            }
        });
    });
    ForEachElement([&list](GameObject& object, const GroupState& groups) {
        object.ForEachComponent<Graphic>([&list, &groups](Graphic& g) {
            if (!g.enabled()) {
                return;
            }
            Color color = g.DrawColor(groups.alpha);
            if (color.a > 0) {
                g.AddQuads(list, color);
            }
        });
    });
}

Graphic* CanvasSystem::Raycast(Vector2 windowPoint) {
    RectTransform::SizeCachePass sizes;
    UpdateLayout();
    // The state's list, kept for its room: every press asks, and a frame must not allocate.
    std::vector<Graphic*>& targets = State().raycastTargets;
    targets.clear();
    ForEachElement([&targets](GameObject& object, const GroupState& groups) {
        if (!groups.blocksRaycasts) {
            return;
        }
        object.ForEachComponent<Graphic>([&targets](Graphic& g) {
            if (g.enabled() && g.raycastTarget) {
                targets.push_back(&g);
            }
        });
    });
    Graphic* hit = nullptr;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if ((*it)->rectTransform().ContainsWindowPoint(windowPoint)) {
            hit = *it;
            break;
        }
    }
    targets.clear();
    return hit;
}
