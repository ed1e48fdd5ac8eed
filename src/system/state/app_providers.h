#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

/*
 * The app-wide objects that the root view publishes to every view below it
 * (the theme holder first, then the view models that live as long as the app).
 * Each type is registered with a way to make it; the object is made the first
 * time a view reads it, kept while the registry lives and destroyed with it,
 * newest first. A type that no view reads is never made.
 *
 * Views reach it with AppProviders::of(this)->get<T>().
 */
class AppProviders : public QObject
{
    Q_OBJECT

public:
    explicit AppProviders(QObject *parent = nullptr);
    ~AppProviders() override;

    template<typename T>
    void add(std::function<std::unique_ptr<T>()> make = [] { return std::make_unique<T>(); })
    {
        Slot slot{std::type_index(typeid(T)), {}, nullptr};
        slot.make = [make = std::move(make)]() -> std::shared_ptr<void> {
            return std::shared_ptr<T>(make());
        };
        m_slots.push_back(std::move(slot));
    }

    // The object of type T, made now when this is its first read. nullptr (and a
    // warning) when T was never registered: a wiring mistake.
    template<typename T>
    T *get()
    {
        return static_cast<T *>(object(std::type_index(typeid(T))));
    }

    template<typename T>
    bool isCreated() const
    {
        const Slot *slot = find(std::type_index(typeid(T)));
        return slot && slot->object;
    }

    int size() const { return int(m_slots.size()); }

    static AppProviders *of(const QObject *view);

private:
    struct Slot
    {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> object;
    };

    void *object(std::type_index type);
    const Slot *find(std::type_index type) const;

    std::vector<Slot> m_slots;
    std::vector<std::shared_ptr<void>> m_creationOrder;
};
