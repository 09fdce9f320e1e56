#include "session/SecretServiceRead.h"

// GLib names a struct member after one of Qt's keyword macros.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// GLib's D-Bus client is opened by name on the reading thread, as the keychain
// library's client opens it: linked, it and what it needs would load before
// main on every start.
constexpr char gioLibrary[] = "libgio-2.0.so.0";

constexpr char secretsName[] = "org.freedesktop.secrets";
constexpr char secretsPath[] = "/org/freedesktop/secrets";
constexpr char serviceInterface[] = "org.freedesktop.Secret.Service";

// The keychain library's attributes: the key is "user", the service
// "server"; what it stores from bytes it marks "base64" and keeps so.
constexpr char keyAttribute[] = "user";
constexpr char serviceAttribute[] = "server";
constexpr char typeAttribute[] = "type";
constexpr char binaryType[] = "base64";

// The functions used, bound by name; their types come from GLib's headers.
struct Gio
{
    decltype(&g_bus_get_sync) busGetSync = nullptr;
    decltype(&g_dbus_connection_call_sync) callSync = nullptr;
    decltype(&g_dbus_connection_call) call = nullptr;
    decltype(&g_variant_new) variantNew = nullptr;
    decltype(&g_variant_new_string) variantNewString = nullptr;
    decltype(&g_variant_get_child) getChild = nullptr;
    decltype(&g_variant_get_child_value) getChildValue = nullptr;
    decltype(&g_variant_n_children) childCount = nullptr;
    decltype(&g_variant_get_fixed_array) fixedArray = nullptr;
    decltype(&g_variant_unref) unref = nullptr;
    decltype(&g_variant_builder_init) builderInit = nullptr;
    decltype(&g_variant_builder_add) builderAdd = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    // Whether every one was found.
    bool bound = false;
};

const Gio *gio()
{
    static const Gio functions = [] {
        Gio g;
        // The handle stays: the connection lives as long as the process.
        void *library = dlopen(gioLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return g;
        bool all = true;
        const auto bind = [library, &all](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            all = all && function;
        };
        bind(g.busGetSync, "g_bus_get_sync");
        bind(g.callSync, "g_dbus_connection_call_sync");
        bind(g.call, "g_dbus_connection_call");
        bind(g.variantNew, "g_variant_new");
        bind(g.variantNewString, "g_variant_new_string");
        bind(g.getChild, "g_variant_get_child");
        bind(g.getChildValue, "g_variant_get_child_value");
        bind(g.childCount, "g_variant_n_children");
        bind(g.fixedArray, "g_variant_get_fixed_array");
        bind(g.unref, "g_variant_unref");
        bind(g.builderInit, "g_variant_builder_init");
        bind(g.builderAdd, "g_variant_builder_add");
        bind(g.errorFree, "g_error_free");
        g.bound = all;
        return g;
    }();
    return functions.bound ? &functions : nullptr;
}

// What GLib's type macro stands for without its checks: the type string itself.
const GVariantType *variantType(const char *text)
{
    return reinterpret_cast<const GVariantType *>(text);
}

struct VariantUnref
{
    void operator()(GVariant *v) const { gio()->unref(v); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

bool contains(const char *value, const char *part)
{
    return value && std::strstr(value, part);
}

GDBusConnection *&keptBus()
{
    static GDBusConnection *bus = nullptr;
    return bus;
}

Variant call(GDBusConnection *bus, const char *path, const char *method, GVariant *args, const char *replyType,
             int timeoutMs)
{
    GError *error = nullptr;
    GVariant *reply = gio()->callSync(bus, secretsName, path, serviceInterface, method, args, variantType(replyType),
                                      G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, &error);
    if (error)
        gio()->errorFree(error);
    return Variant(reply);
}

} // namespace

namespace SecretServiceRead {

bool keychainUsesIt()
{
    if (const char *backend = std::getenv("QTKEYCHAIN_BACKEND"); backend && *backend)
        return std::strcmp(backend, "libsecret") == 0;
    // Any sign of KDE: there the keychain library prefers KWallet.
    if (contains(std::getenv("XDG_CURRENT_DESKTOP"), "KDE"))
        return false;
    if (contains(std::getenv("DESKTOP_SESSION"), "kde") || contains(std::getenv("DESKTOP_SESSION"), "plasma"))
        return false;
    return std::getenv("KDE_FULL_SESSION") == nullptr;
}

bool openBus()
{
    if (keptBus())
        return true;
    if (!gio())
        return false;
    GError *error = nullptr;
    // The keychain library's client uses the same shared connection; GLib
    // need not keep it for nobody, so this reference stays.
    keptBus() = gio()->busGetSync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (error)
        gio()->errorFree(error);
    return keptBus() != nullptr;
}

std::optional<QByteArray> item(const QString &service, const QString &key, int timeoutMs)
{
    GDBusConnection *bus = keptBus();
    const Gio *g = gio();
    if (!bus || !g)
        return std::nullopt;
    // The plain transfer: the bytes cross the user's own session bus, which
    // only this user's processes reach, and they may ask the service anyway.
    const Variant opened = call(bus, secretsPath, "OpenSession", g->variantNew("(sv)", "plain", g->variantNewString("")),
                                "(vo)", timeoutMs);
    if (!opened)
        return std::nullopt;
    const char *session = nullptr;
    g->getChild(opened.get(), 1, "&o", &session);

    std::optional<QByteArray> found;
    const QByteArray keyText = key.toUtf8();
    const QByteArray serviceText = service.toUtf8();
    GVariantBuilder attributes;
    g->builderInit(&attributes, variantType("a{ss}"));
    g->builderAdd(&attributes, "{ss}", keyAttribute, keyText.constData());
    g->builderAdd(&attributes, "{ss}", serviceAttribute, serviceText.constData());
    g->builderAdd(&attributes, "{ss}", typeAttribute, binaryType);
    const Variant searched =
        call(bus, secretsPath, "SearchItems", g->variantNew("(a{ss})", &attributes), "(aoao)", timeoutMs);
    if (searched) {
        const Variant unlocked(g->getChildValue(searched.get(), 0));
        const Variant locked(g->getChildValue(searched.get(), 1));
        // One unlocked item, as the keychain library's delete-then-add leaves;
        // anything else is for the library to settle (a locked one, a prompt).
        if (g->childCount(unlocked.get()) == 1 && g->childCount(locked.get()) == 0) {
            const Variant secrets = call(bus, secretsPath, "GetSecrets", g->variantNew("(@aoo)", unlocked.get(), session),
                                         "(a{o(oayays)})", timeoutMs);
            if (secrets) {
                const Variant all(g->getChildValue(secrets.get(), 0));
                if (g->childCount(all.get()) == 1) {
                    const Variant entry(g->getChildValue(all.get(), 0));
                    const Variant secret(g->getChildValue(entry.get(), 1));
                    const Variant value(g->getChildValue(secret.get(), 2));
                    gsize size = 0;
                    const auto *bytes = static_cast<const char *>(g->fixedArray(value.get(), &size, 1));
                    found = QByteArray::fromBase64(QByteArray(bytes, qsizetype(size)));
                }
            }
        }
    }
    // Closed without waiting for the answer: nothing depends on it.
    g->call(bus, secretsName, session, "org.freedesktop.Secret.Session", "Close", nullptr, nullptr,
            G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, nullptr, nullptr);
    return found;
}

} // namespace SecretServiceRead
