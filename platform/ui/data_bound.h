// What the form asks of a control bound to data sources by name.
//
// A .ui file names a control's data source as the dynamic property
// "dataSource" (a lookup list's as "listSource"); the form resolves the names
// against the data sources it registered (TForm::BindData).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TDataSource;

class TDataBound {
public:
    virtual ~TDataBound() = default;
    using Finder = std::function<TDataSource*(std::string_view name)>;
    // Binds every named source that `find` knows and is not bound yet.
    virtual void BindNames(const Finder& find) = 0;
    // The names still waiting for a source.
    virtual std::vector<std::string> NamesToBind() const = 0;
};

} // namespace zanto
