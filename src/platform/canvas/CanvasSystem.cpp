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

struct CanvasState {
    bool installed = false;
    std::vector<Canvas*> canvases;  // enabled canvases on active objects
};

CanvasState& State() {
    static CanvasState state;
    return state;
}

const ClassStateReset canvasReset{[] { State() = CanvasState{}; }};

// Scene load order, then sibling indices from the root down: sorts like a depth-first walk.
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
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
    return key;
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

std::vector<Canvas*> CanvasSystem::CanvasesInDrawOrder() {
    struct Layer {
        Canvas* canvas;
        int order;
        std::vector<int> key;
    };
    std::vector<Layer> layers;
    for (Canvas* c : State().canvases) {
        if (!c->isActiveAndEnabled() || c->IsDestroyPending() ||
            c->gameObject().IsDestroyPending()) {
            continue;
        }
        if (c->isRootCanvas() || c->overrideSorting) {
            layers.push_back({c, c->EffectiveSortingOrder(), HierarchyKey(c->gameObject())});
        }
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    std::vector<Canvas*> result;
    result.reserve(layers.size());
    for (const Layer& l : layers) {
        result.push_back(l.canvas);
    }
    return result;
}

void CanvasSystem::UpdateLayout() {
    RectTransform::SizeCachePass sizes;
    // Copy: nothing here should change the registry, but the list is cheap to copy.
    std::vector<Canvas*> canvases = State().canvases;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->UpdateLayout();
        }
    }
}

void CanvasSystem::ForEachElement(const Visitor& visit) {
    for (Canvas* c : CanvasesInDrawOrder()) {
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
        if (object.GetComponent<Selectable>() == nullptr) {
            return;  // the common case, without gathering a list
        }
        for (Selectable* s : object.GetComponents<Selectable>()) {
            if (s->enabled()) {
                s->UpdateTransition(groups.interactable);
            }
        }
    });
    ForEachElement([&list](GameObject& object, const GroupState& groups) {
        if (object.GetComponent<Graphic>() == nullptr) {
            return;
        }
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (!g->enabled()) {
                continue;
            }
            Color color = g->DrawColor(groups.alpha);
            if (color.a > 0) {
                g->AddQuads(list, color);
            }
        }
    });
}

Graphic* CanvasSystem::Raycast(Vector2 windowPoint) {
    RectTransform::SizeCachePass sizes;
    UpdateLayout();
    std::vector<Graphic*> targets;
    ForEachElement([&targets](GameObject& object, const GroupState& groups) {
        if (!groups.blocksRaycasts || object.GetComponent<Graphic>() == nullptr) {
            return;
        }
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget) {
                targets.push_back(g);
            }
        }
    });
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if ((*it)->rectTransform().ContainsWindowPoint(windowPoint)) {
            return *it;
        }
    }
    return nullptr;
}
