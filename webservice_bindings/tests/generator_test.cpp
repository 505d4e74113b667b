// zanto-bindgen refuses broken contract files, naming the file, the line and
// the name, and fails the build (exit status 1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* kHead = R"(<?xml version="1.0" encoding="utf-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:tns="urn:t" xmlns:zb="urn:zanto:soap-binding"
           targetNamespace="urn:t" elementFormDefault="qualified" zb:scope="T" zb:unit="U">
)";

// The extension of name decides whether the file is passed as a unit or a schema, and the stem of
// name becomes its unit name.
struct File {
    std::string name, text;
};

struct Refusal {
    const char* what;
    std::vector<File> files;
    std::string expected; // a fragment of the message: "file:line: ... name"
};

// A folder of the case's own in the test's temporary folder, removed when
// the case ends.
struct Folder {
    // Anything left from an earlier run under the same name is removed first.
    explicit Folder(const std::string& name) : path(fs::path(::testing::TempDir()) / name) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Copying is disabled so that only one destructor removes the folder.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path path;
};

// Writes each file into dir, runs the generator through the shell with stderr redirected to
// err.txt, and returns what it wrote there. status receives std::system's raw return value, which
// WIFEXITED and WEXITSTATUS can decode.
std::string RunBindgen(const fs::path& dir, const std::vector<File>& files, int& status) {
    std::string cmd = std::string(ZANTO_BINDGEN) + " --out " + (dir / "out").string();
    // The output folder exists before the run, so the tests can look inside it whether or not
    // anything was written.
    fs::create_directories(dir / "out");
    for (const auto& f : files) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the generator reads it.
        std::ofstream(dir / f.name) << f.text;
        // "s.wsdl" adds " --unit <dir>/s.wsdl s" and "a.xsd" adds " --schema <dir>/a.xsd a".
        cmd += (f.name.ends_with(".wsdl") ? " --unit " : " --schema ") + (dir / f.name).string() + " " +
               fs::path(f.name).stem().string();
    }
    // Only stderr is captured; it is where the refusal messages are expected.
    cmd += " 2> " + (dir / "err.txt").string();
    status = std::system(cmd.c_str());
    std::ifstream in(dir / "err.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Unit(const std::string& body) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<wsdl:definitions targetNamespace="urn:s" xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"
    xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="urn:s" xmlns:t="urn:t" xmlns:zb="urn:zanto:soap-binding" zb:unit="U1" zb:scope="U1">
)" + body + "</wsdl:definitions>\n";
}

TEST(Generator, RefusesBrokenContractsNamingFileLineAndName) {
    const std::string ct = "  <xs:complexType name=\"A\">\n    <xs:sequence>\n";
    const std::string end = "    </xs:sequence>\n  </xs:complexType>\n</xs:schema>\n";
    const Refusal cases[] = {
        {"an undefined member type",
         {{"a.xsd", kHead + ct + "      <xs:element minOccurs=\"0\" name=\"B\" type=\"tns:Nada\"/>\n" + end}},
         "a.xsd:6: undefined type '{urn:t}Nada' of 'B'"},
        {"one namespace and XML name twice",
         {{"a.xsd", kHead + ct + end}, {"b.xsd", kHead + ct + end}},
         "b.xsd:4: type '{urn:t}A' defined twice"},
        {"two classes of one name in one scope",
         {{"a.xsd",
           kHead + ct + end.substr(0, end.size() - 13) +
               "  <xs:complexType name=\"B\" zb:class=\"A\">\n    <xs:sequence/>\n  </xs:complexType>\n"
               "</xs:schema>\n"}},
         "class name 'A' clashes in scope 'T'"},
        {"an item name on a member that is no array",
         {{"a.xsd", kHead + ct +
                        "      <xs:element minOccurs=\"0\" name=\"B\" type=\"xs:int\" zb:item=\"int\"/>\n" +
                        end}},
         "a.xsd:6: item name 'int' on member 'B', which is not an array"},
        {"a value repeated in an enumeration",
         {{"a.xsd", std::string(kHead) +
                        "  <xs:simpleType name=\"E\">\n    <xs:restriction base=\"xs:string\">\n"
                        "      <xs:enumeration value=\"Sim\"/>\n      <xs:enumeration value=\"Sim\"/>\n"
                        "    </xs:restriction>\n  </xs:simpleType>\n</xs:schema>\n"}},
         "a.xsd:7: value 'Sim' repeated in enumeration 'E'"},
        {"an unknown parameter type",
         {{"a.xsd", kHead + ct + end},
          {"s.wsdl", Unit(R"(  <wsdl:message name="M"><wsdl:part name="p" type="t:Nada"/></wsdl:message>
  <wsdl:portType name="I">
    <wsdl:operation name="Op" parameterOrder="p"><wsdl:input message="tns:M"/></wsdl:operation>
  </wsdl:portType>
)")}},
         "s.wsdl:5: undefined type '{urn:t}Nada' of 'p'"},
        {"a registered type that is not defined",
         {{"a.xsd", kHead + ct + end},
          {"s.wsdl", Unit("  <zb:registration>\n    <zb:type namespace=\"urn:t\" name=\"Z\"/>\n  "
                          "</zb:registration>\n")}},
         "s.wsdl:6: undefined type '{urn:t}Z' registered by 'U1'"},
        {"a SOAPAction its pattern does not give",
         {{"a.xsd", kHead + ct + end}, {"s.wsdl", Unit(R"(  <wsdl:message name="M"/>
  <wsdl:portType name="I" zb:action="urn:s/I/%operationName%">
    <wsdl:operation name="Op"><wsdl:input message="tns:M"/></wsdl:operation>
  </wsdl:portType>
  <wsdl:binding name="B" type="tns:I">
    <wsdl:operation name="Op"><soap:operation soapAction="urn:s/I/Outra"/></wsdl:operation>
  </wsdl:binding>
)")}},
         "s.wsdl:7: SOAPAction of 'Op' is 'urn:s/I/Outra', the pattern gives 'urn:s/I/Op'"},
        {"method flags that are no number",
         {{"a.xsd", kHead + ct + end}, {"s.wsdl", Unit(R"(  <wsdl:message name="M"/>
  <wsdl:portType name="I">
    <wsdl:operation name="Op" zb:flags="cinco"><wsdl:input message="tns:M"/></wsdl:operation>
  </wsdl:portType>
)")}},
         "s.wsdl:7: zb:flags 'cinco' of 'Op' is not a number"},
        {"a parameter entry that is no number",
         {{"a.xsd", kHead + ct + end},
          {"s.wsdl",
           Unit(R"(  <wsdl:message name="M"><wsdl:part name="p" type="xs:int" zb:entry="4x"/></wsdl:message>
  <wsdl:portType name="I">
    <wsdl:operation name="Op" parameterOrder="p"><wsdl:input message="tns:M"/></wsdl:operation>
  </wsdl:portType>
)")}},
         "s.wsdl:5: zb:entry '4x' of 'p' is not a number"},
        {"a schema without a scope",
         {{"a.xsd",
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\"/>\n"}},
         "a.xsd:1: schema of 'urn:t' has no scope"},
        {"text that is no XML", {{"a.xsd", "<xs:schema"}}, "a.xsd:0: not well-formed XML"},
    };
    // Numbering the cases gives each one its own folder.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed when each pass of the loop ends.
        const Folder folder("bindgen_refusal_" + std::to_string(n++));
        const fs::path& dir = folder.path;
        int status = 0;
        const std::string err = RunBindgen(dir, c.files, status);
        // This test only requires a non-zero status; the next test requires exit status 1.
        EXPECT_NE(status, 0);
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        // A refused set must leave no bindings.cpp behind in the output folder.
        EXPECT_FALSE(fs::exists(dir / "out" / "bindings.cpp")) << "nothing is written for a refused set";
    }
}

// Constructs the runtime does not model are refused, not skipped: a build
// that succeeded with members missing would write and read them wrong.
TEST(Generator, RefusesWhatItDoesNotModelNamingFileLineConstructAndName) {
    const std::string ct = "  <xs:complexType name=\"A\">\n    <xs:sequence>\n";
    const std::string end = "    </xs:sequence>\n  </xs:complexType>\n</xs:schema>\n";
    auto member = [&](const std::string& element) {
        return std::string(kHead) + ct + "      " + element + "\n" + end;
    };
    auto content = [](const std::string& body) {
        return std::string(kHead) + "  <xs:complexType name=\"A\">\n    " + body +
               "\n  </xs:complexType>\n</xs:schema>\n";
    };
    auto simple = [](const std::string& body) {
        return std::string(kHead) + "  <xs:simpleType name=\"S\">\n    " + body +
               "\n  </xs:simpleType>\n</xs:schema>\n";
    };
    const Refusal cases[] = {
        {"a choice in a sequence",
         {{"a.xsd", member("<xs:choice><xs:element name=\"B\" type=\"xs:int\"/></xs:choice>")}},
         "a.xsd:6: xs:choice in 'A' is not modelled"},
        {"a choice as the content",
         {{"a.xsd", content("<xs:choice><xs:element name=\"B\" type=\"xs:int\"/></xs:choice>")}},
         "a.xsd:5: xs:choice in 'A' is not modelled"},
        {"an all",
         {{"a.xsd", content("<xs:all><xs:element name=\"B\" type=\"xs:int\"/></xs:all>")}},
         "a.xsd:5: xs:all in 'A' is not modelled"},
        {"a group",
         {{"a.xsd", member("<xs:group ref=\"tns:G\"/>")}},
         "a.xsd:6: xs:group in 'A' is not modelled"},
        {"an attribute",
         {{"a.xsd", std::string(kHead) + ct +
                        "    </xs:sequence>\n    <xs:attribute name=\"id\" type=\"xs:int\"/>\n"
                        "  </xs:complexType>\n</xs:schema>\n"}},
         "xs:attribute in 'A' is not modelled"},
        {"a plain any",
         {{"a.xsd", member("<xs:any processContents=\"skip\"/>")}},
         "a.xsd:6: xs:any in 'A' is not modelled"},
        {"a nested sequence that is no dataset",
         {{"a.xsd", member("<xs:sequence><xs:element name=\"B\" type=\"xs:int\"/></xs:sequence>")}},
         "a.xsd:6: xs:sequence in 'A' is not a dataset's schema and rows"},
        {"maxOccurs 5",
         {{"a.xsd", member("<xs:element maxOccurs=\"5\" name=\"B\" type=\"xs:int\"/>")}},
         "a.xsd:6: maxOccurs=\"5\" of element 'B' is not modelled"},
        {"minOccurs 2",
         {{"a.xsd", member("<xs:element minOccurs=\"2\" name=\"B\" type=\"xs:int\"/>")}},
         "a.xsd:6: minOccurs=\"2\" of element 'B' is not modelled"},
        {"a default value",
         {{"a.xsd", member("<xs:element default=\"1\" name=\"B\" type=\"xs:int\"/>")}},
         "a.xsd:6: attribute default of element 'B' is not modelled"},
        {"an unknown zb: attribute",
         {{"a.xsd", member("<xs:element minOccurs=\"0\" name=\"B\" type=\"xs:int\" zb:clas=\"X\"/>")}},
         "a.xsd:6: unknown attribute zb:clas on element 'B'"},
        {"members left unqualified",
         {{"a.xsd",
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:zb=\"urn:zanto:soap-binding\" targetNamespace=\"urn:t\" zb:scope=\"T\" zb:unit=\"U\">\n"
           "  <xs:complexType name=\"A\"><xs:sequence/></xs:complexType>\n</xs:schema>\n"}},
         "a.xsd:1: schema of 'urn:t' is not elementFormDefault=\"qualified\""},
        {"a list type",
         {{"a.xsd", simple("<xs:list itemType=\"xs:int\"/>")}},
         "a.xsd:5: xs:list in 'S' is not modelled"},
        {"a union type",
         {{"a.xsd", simple("<xs:union memberTypes=\"xs:int xs:string\"/>")}},
         "a.xsd:5: xs:union in 'S' is not modelled"},
        {"a restriction of an int",
         {{"a.xsd", simple("<xs:restriction base=\"xs:int\"/>")}},
         "a.xsd:5: restriction of 'xs:int' in 'S' is not modelled"},
        {"a facet but enumeration",
         {{"a.xsd", simple("<xs:restriction base=\"xs:string\">\n      <xs:maxLength value=\"3\"/>\n    "
                           "</xs:restriction>")}},
         "a.xsd:6: xs:maxLength in 'S' is not modelled"},
    };
    // The process id in the folder name keeps concurrent runs of this test apart. The whole tree
    // is removed after the loop.
    const fs::path root = fs::path(::testing::TempDir()) / ("bindgen_subset_" + std::to_string(::getpid()));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = root / std::to_string(n++);
        // Clears what an earlier run may have left in this case's folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        int status = 0;
        const std::string err = RunBindgen(dir, c.files, status);
        // Exit status 1: a refusal, not a crash.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "out" / "bindings.cpp")) << "nothing is written for a refused set";
        // No per-schema header may appear either; a.h takes its name from the stem of a.xsd.
        EXPECT_FALSE(fs::exists(dir / "out" / "a.h"));
    }
    fs::remove_all(root);
}

// A second run over the same contracts must leave the generated header untouched.
TEST(Generator, WritesNothingNewForUnchangedContracts) {
    const Folder folder("bindgen_unchanged");
    const fs::path& dir = folder.path;
    const std::vector<File> files = {
        {"a.xsd", std::string(kHead) + "  <xs:complexType name=\"A\">\n    <xs:sequence>\n"
                                       "      <xs:element minOccurs=\"0\" name=\"B\" type=\"xs:int\"/>\n"
                                       "    </xs:sequence>\n  </xs:complexType>\n</xs:schema>\n"}};
    // Starts non-zero, so the assertion below passes only if the run reports success.
    int status = 1;
    RunBindgen(dir, files, status);
    ASSERT_EQ(status, 0);
    const auto first = fs::last_write_time(dir / "out" / "a.h");
    // Backdating the header by an hour means any rewrite would give it a newer time, even where
    // file times are coarse.
    fs::last_write_time(dir / "out" / "a.h", first - std::chrono::hours(1));
    RunBindgen(dir, files, status);
    ASSERT_EQ(status, 0);
    // The header still carries the backdated time, so it was not written again.
    EXPECT_EQ(fs::last_write_time(dir / "out" / "a.h"), first - std::chrono::hours(1));
}

} // namespace
