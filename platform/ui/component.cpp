/*
 * Implements the owner tree of components and the alive cell behind TComponentRef. Each component
 * takes a rising serial at construction, and owners keep their lists sorted by it, so Insert and
 * Remove through SetOwner preserve creation order, and DestroyComponents frees from the back,
 * newest first. Destruction marks the component as going away and empties its alive cell before it
 * frees owned components and leaves its owner, so references and nested Free calls already see it
 * as gone. ClassNameOf demangles a type name once and caches the short form.
 */
#include "platform/ui/component.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace zanto {

namespace {

// Serials start at 1 and only rise, so no two components share an ordering key.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// "zanto::shell::TF_Contrato" -> "TF_Contrato"; template arguments kept.
std::string Unqualified(std::string name) {
    std::size_t end = name.find('<');
    // The search for "::" ends at the first '<', so "a::Box<b::T>" yields "Box<b::T>" rather than
    // "T>".
    std::size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace

std::string_view ClassNameOf(const std::type_info& type) {
    // Screens and their controls live on the user-interface thread only.
    // Keyed by a copy of the mangled name, not by the type_info: a plug-in's
    // type information goes when the plug-in is unloaded, the cache stays.
    static std::map<std::string, std::string, std::less<>> names;
    const std::string_view mangled = type.name();
    auto it = names.find(mangled);
    if (it != names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // std::map nodes do not move, so the returned view stays valid for the rest of the run.
    return names.emplace(std::string(mangled), Unqualified(std::move(name))).first->second;
}

void ThrowEmptyReference(std::string_view className) {
    throw Exception("Access to a " + std::string(className) + " that does not exist");
}

TComponent::TComponent(TComponent* owner) : serial_(NextSerial()) {
    if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
    // Marks first, so owned components freed below that call back here through Free find
    // destroying_ set and do nothing.
    BeginDestroy();
    DestroyComponents();
    // Also runs when Qt or delete destroys the component, so the owner's list drops the pointer
    // either way.
    if (owner_) owner_->Remove(this);
}

void TComponent::BeginDestroy() {
    destroying_ = true;
    if (alive_) *alive_ = nullptr;
}

std::shared_ptr<TComponent*> TComponent::AliveCell() const {
    // Created on first request; a component already going away hands out a cell that holds null.
    if (!alive_)
        alive_ = std::make_shared<TComponent*>(destroying_ ? nullptr : const_cast<TComponent*>(this));
    return alive_;
}

void TComponent::SetOwner(TComponent* owner) {
    if (owner == owner_) return;
    if (owner_) owner_->Remove(this);
    if (owner) owner->Insert(this);
}

void TComponent::Insert(TComponent* c) {
    c->owner_ = this;
    // upper_bound on the serial keeps the list sorted, so a component moved away and back returns
    // to its creation place.
    auto pos =
        std::upper_bound(components_.begin(), components_.end(), c,
                         [](const TComponent* a, const TComponent* b) { return a->serial_ < b->serial_; });
    components_.insert(pos, c);
}

void TComponent::Remove(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
    c->owner_ = nullptr;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // An empty name matches nothing, not even unnamed components.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::DestroyComponents() {
    // Freeing one may free others (a panel's children): take them one by one.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        // Cleared before Free so the child's destructor does not search this list for itself.
        c->owner_ = nullptr;
        c->Free();
    }
}

void TComponent::Free() {
    // Stops a second delete when a component is freed while it is already inside its destructor.
    if (destroying_) return;
    delete this;
}

} // namespace zanto
