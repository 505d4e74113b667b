// The registries' rules on hand-made descriptions, apart from any binding.
#include "platform/soap/registry.h"

#include <gtest/gtest.h>

namespace zanto::soap {
namespace {

// Shared descriptions: kElem names kBase as its parent, which the ancestor lookup for item names
// relies on, and each unit name appears in the dumps.
const TypeInfo kIntf{.kind = TypeKind::Interface, .name = "IServico", .unitName = "WSServico", .guid = "{G}"};
const TypeInfo kBase{.kind = TypeKind::Class, .name = "Base2", .unitName = "WSServico"};
const TypeInfo kElem{.kind = TypeKind::Class, .name = "Base", .unitName = "WSServico", .parent = &kBase};
const TypeInfo kArray{.kind = TypeKind::Array, .name = "ArrayOfBase", .unitName = "WSServico"};

// Each test builds a fresh pair of registries, so nothing registered in one test is seen by
// another.
class RegistryTest : public ::testing::Test {
protected:
    TInvokableClassRegistry inv;
    TRemotableTypeRegistry types;
};

// The second RegisterInterface, with another namespace and encoding, is ignored: the count stays 1
// and the first values remain. The non-empty namespace alone sets ioHasNamespace, and the default
// action sets ioHasDefaultSOAPAction, next to ioDocument. SOAPAction replaces %operationName% with
// the method name.
TEST_F(RegistryTest, InterfaceIsAddedOnceAndNamespaceAddsItsOption) {
    inv.RegisterInterface(kIntf, "http://tempuri.org/", "utf-8");
    inv.RegisterDefaultSOAPAction(kIntf, "http://tempuri.org/IServico/%operationName%");
    inv.RegisterInvokeOptions(kIntf, InvokeOption::ioDocument);
    inv.RegisterInterface(kIntf, "urn:other", "UTF-8", "doc", "ext");
    ASSERT_EQ(inv.Count(), 1u);
    auto e = inv.Interface(kIntf);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nameSpace, "http://tempuri.org/");
    EXPECT_EQ(e->wsdlEncoding, "utf-8");
    EXPECT_EQ(e->unitName, "WSServico");
    EXPECT_EQ(e->guid, "{G}");
    EXPECT_TRUE(e->HasOption(InvokeOption::ioDocument));
    EXPECT_TRUE(e->HasOption(InvokeOption::ioHasDefaultSOAPAction));
    EXPECT_TRUE(e->HasOption(InvokeOption::ioHasNamespace));
    EXPECT_FALSE(e->HasOption(InvokeOption::ioSOAP12));
    EXPECT_EQ(e->SOAPAction("Gravar"), "http://tempuri.org/IServico/Gravar");
}

// With an empty namespace and no action pattern, the options word is zero and SOAPAction gives
// empty text for any name.
TEST_F(RegistryTest, EmptyNamespaceAddsNoOptionAndNoPatternGivesNoAction) {
    inv.RegisterInterface(kIntf, "", "");
    auto e = inv.Interface(kIntf);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->options, 0u);
    EXPECT_EQ(e->SOAPAction("xml"), "");
}

// Method and parameter names match without regard to case: the parameter call under "gravar"
// creates the method, and "Gravar" and "GRAVAR" reach it later. The parameter's flags combine, 4
// and 8 giving 12, while the method's flags are set once, to 5.
TEST_F(RegistryTest, MethodsAndParamsAreFoundOrCreatedIgnoringCaseAndFlagsAccumulate) {
    inv.RegisterInterface(kIntf, "urn:x", "utf-8");
    inv.RegisterParamInfo(kIntf, "gravar", "Valor", "", "", 4); // creates the method
    inv.RegisterMethodInfo(kIntf, "Gravar", "", "[ReturnName=\"GravarResult\"]", 5);
    inv.RegisterParamInfo(kIntf, "GRAVAR", "valor", "", "[Namespace=\"urn:x\"]", 8);
    inv.RegisterParamInfo(kIntf, "Gravar", "Outro", "", "", 0);
    auto m = inv.Method(kIntf, "gRaVaR");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "gravar"); // the first spelling stays
    EXPECT_EQ(m->returnInfo, "[ReturnName=\"GravarResult\"]");
    EXPECT_EQ(m->flags, 5);
    ASSERT_EQ(m->params.size(), 2u);
    EXPECT_EQ(m->params[0].flags, 12);
    EXPECT_EQ(m->params[0].namespaceInfo, "[Namespace=\"urn:x\"]");
    EXPECT_TRUE(inv.HasParamEntry(kIntf, "GRAVAR", "OUTRO"));
    EXPECT_FALSE(inv.HasParamEntry(kIntf, "Gravar", "Terceiro"));
}

// Entries are keyed by TypeInfo and name together: the same pair again is ignored, a new name adds
// an entry, and with no name kElem takes its class name. ByXmlName looks up the external name, so
// all three entries answer to "Base" and none to "Base2".
TEST_F(RegistryTest, OneTypeEntryPerTypeInfoAndName) {
    types.RegisterXSClass(kBase, "urn:t", "Base2", "Base");
    types.RegisterXSClass(kBase, "urn:u", "Base2", "Outro"); // ignored: the first stays
    types.RegisterXSClass(kBase, "urn:t", "Base3", "Base");  // another name: a second entry
    types.RegisterXSClass(kElem, "urn:t");                   // the class name when no name
    ASSERT_EQ(types.Count(), 3u);
    EXPECT_EQ(types.ByType(kBase)->uri, "urn:t");
    EXPECT_EQ(types.ByType(kElem)->name, "Base");
    EXPECT_EQ(types.ByType(kElem)->XmlName(), "Base");
    EXPECT_EQ(types.ByXmlName("urn:t", "Base").size(), 3u);
    EXPECT_TRUE(types.ByXmlName("urn:t", "Base2").empty()); // the wire name is the external one
}

// An external property name given before its type is registered is dropped, not kept for later.
// After registering, kElem finds it through its parent kBase, and the member name must match in
// case.
TEST_F(RegistryTest, ItemNamesAreFoundThroughAncestorsCaseSensitiveAndDroppedForUnregisteredTypes) {
    types.RegisterExternalPropName(kBase, "Itens", "[ArrayItemName=\"Item\"]"); // not registered yet
    EXPECT_FALSE(types.MemberInfoOf(kBase, "Itens"));
    types.RegisterXSClass(kBase, "urn:t", "Base2", "Base");
    types.RegisterXSClass(kElem, "urn:t");
    types.RegisterExternalPropName(kBase, "Itens", "[ArrayItemName=\"Item\"]");
    EXPECT_EQ(types.MemberInfoOf(kBase, "Itens").value_or(""), "[ArrayItemName=\"Item\"]");
    EXPECT_EQ(types.MemberInfoOf(kElem, "Itens").value_or(""), "[ArrayItemName=\"Item\"]");
    EXPECT_FALSE(types.MemberInfoOf(kElem, "itens"));
}

// The dump escapes quotes inside values with a backslash and lists options by name. The type dump
// shows the kind, the scalar flag and the multiref default. After Clear, both counts and both
// dumps are empty.
TEST_F(RegistryTest, ClearEmptiesAndTheDumpIsStable) {
    inv.RegisterInterface(kIntf, "urn:\"q\"", "utf-8");
    inv.RegisterMethodInfo(kIntf, "Gravar", "", "", 5);
    types.RegisterXSInfo(kArray, "urn:t");
    types.RegisterExternalPropName(kArray, "x", "y");
    EXPECT_EQ(inv.Dump(),
              "interface IServico unit=WSServico guid={G} namespace=\"urn:\\\"q\\\"\" encoding=\"utf-8\" "
              "doc=\"\" ext=\"\" action=\"\" options=ioHasNamespace\n"
              "  method Gravar ext=\"\" return=\"\" flags=5\n");
    EXPECT_EQ(types.Dump(),
              "type ArrayOfBase array unit=WSServico uri=\"urn:t\" name=\"ArrayOfBase\" ext=\"\" "
              "scalar=0 multiref=ocDefault\n"
              "  prop x \"y\"\n");
    inv.Clear();
    types.Clear();
    EXPECT_EQ(inv.Count() + types.Count(), 0u);
    EXPECT_EQ(inv.Dump() + types.Dump(), "");
}

} // namespace
} // namespace zanto::soap
