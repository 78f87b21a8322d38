#pragma once

#include "ui/form/Form.h"

#include <QPointer>

#include <functional>
#include <map>
#include <typeindex>

namespace ui {

// Every loaded form, by name. Using a form that is not loaded loads it from its design values
// and runs its Form_Load.
class Forms {
public:
    template <class T> T& get() {
        if (T* f = find<T>())
            return *f;
        auto* form = new T();
        m_byType[typeid(T)] = form;
        add(form);
        return *form;
    }
    template <class T> T* find() const {
        auto it = m_byType.find(typeid(T));
        if (it == m_byType.end() || !it->second || !it->second->isLoaded())
            return nullptr;
        return static_cast<T*>(it->second.data());
    }
    Form* find(const QString& name) const;
    // Unloads form T if it is still loaded; its own Form_Unload runs.
    template <class T> void unloadIfLoaded() {
        if (T* f = find<T>())
            f->unload();
    }
    int count() const;
    // Unloads every form, each running its Form_Unload.
    void unloadAll();
    // Ends the program at once: nothing further is shown, every form is discarded unheard.
    void endProgram(int exitCode);
    bool ended() const { return m_ended; }
    // Tests start the next program afresh.
    void resetEnded() { m_ended = false; }
    // Runs when the last form has unloaded; the program quits there unless replaced.
    std::function<void()> onLastUnloaded;

private:
    friend class Form;
    void add(Form* form);
    void removed(Form* form);

    std::map<std::type_index, QPointer<Form>> m_byType;
    std::vector<QPointer<Form>> m_loaded;
    bool m_ended = false;
};

Forms& forms();

} // namespace ui
