// The component model every screen object stands on.
//
// TObject gives the exact class name (ClassName() is "TDBGrid" for a TDBGrid
// and not for a class derived from it) and the is-a test (Is<TDBGrid>()).
// TComponent adds the owner: a component is owned by at most one other
// component (a screen owns everything on it), the owned components are
// enumerable in creation order, and freeing the owner frees them.
//
// Ownership and Qt's parent ownership meet in widgets: a control is owned by
// its form and is the Qt child of some panel. Freeing goes through the owner
// (Free(), newest first); a component deleted by Qt, or by hand, takes itself
// out of its owner's list, so nothing is deleted twice.
//
// Watch out: free a form with Free() (or through its owner, its FormVar or
// Release), never with delete: Free runs the destroy step while the form is
// still whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class QObject;

namespace zanto {

// The class name without namespace of a C++ type ("TDBGrid").
std::string_view ClassNameOf(const std::type_info& type);

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    // The name of this object's own class, exactly.
    std::string_view ClassName() const { return ClassNameOf(typeid(*this)); }
    bool ClassNameIs(std::string_view name) const { return ClassName() == name; }
    // The class or any class derived from it.
    template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

class TComponent;

// A reference that reads as empty once its component starts going away.
template <class T> class TComponentRef;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    // Moves the component to another owner (null: none), keeping the
    // creation order in the new owner's list.
    void SetOwner(TComponent* owner);

    // Widgets answer their Qt objectName.
    virtual std::string Name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    const std::vector<TComponent*>& ComponentList() const { return components_; }
    // An owned component by name, without regard to case; null when none.
    TComponent* FindComponent(std::string_view name) const;
    template <class T> T* Find(std::string_view name) const { return dynamic_cast<T*>(FindComponent(name)); }

    // Frees every owned component, newest first.
    void DestroyComponents();
    // Frees this component. Forms run their destroy step first.
    virtual void Free();
    // Set from the moment the component starts going away.
    bool Destroying() const { return destroying_; }

    // The Qt object behind the component, if any.
    virtual QObject* Object() const { return nullptr; }

    int Tag = 0;

    // For TComponentRef: a cell that holds this component until it goes.
    std::shared_ptr<TComponent*> AliveCell() const;

protected:
    // Marks the component as going away: references read empty from here on.
    void BeginDestroy();

private:
    void Insert(TComponent* c);
    void Remove(TComponent* c);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_; // by creation serial
    std::uint64_t serial_;
    std::string name_;
    bool destroying_ = false;
    mutable std::shared_ptr<TComponent*> alive_;
};

template <class T> class TComponentRef {
public:
    TComponentRef() = default;
    TComponentRef(T* c) { *this = c; }
    TComponentRef& operator=(T* c) {
        cell_ = c ? c->AliveCell() : nullptr;
        return *this;
    }
    TComponentRef& operator=(std::nullptr_t) {
        cell_.reset();
        return *this;
    }
    T* get() const {
        auto cell = cell_.lock();
        return cell && *cell ? dynamic_cast<T*>(*cell) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    T* operator->() const;
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::weak_ptr<TComponent*> cell_;
};

[[noreturn]] void ThrowEmptyReference(std::string_view className);

template <class T> T* TComponentRef<T>::operator->() const {
    T* p = get();
    if (!p) ThrowEmptyReference(ClassNameOf(typeid(T)));
    return p;
}

// The global instance variable of a screen: `FormVar<TF_Contrato> F_Contrato;`
// It reads as empty from the moment the form starts going away.
template <class T> using FormVar = TComponentRef<T>;

// Frees the component a reference holds and empties the reference first.
template <class T> void FreeAndNil(TComponentRef<T>& ref) {
    T* p = ref.get();
    ref = nullptr;
    if (p) p->Free();
}

} // namespace zanto
