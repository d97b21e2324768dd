#
# Makefile for a Video Disk Recorder plugin
#
# $Id$

# The official name of this plugin.
# This name will be used in the '-P...' option of VDR to load the plugin.
# By default the main source file also carries this name.

PLUGIN = zifora

### The sources, a folder each, and the translations:
# engine/ the puzzles, game/ one game as it is played, screen/ the picture
# without VDR, vdr/ all that talks to VDR.

SRCDIR  = src
SRCDIRS = $(addprefix $(SRCDIR)/,engine engine/techniques screen game vdr)
PODIR   = po

### The version number of this plugin (taken from the main source file):

VERSION = $(shell grep 'static const char \*VERSION *=' $(SRCDIR)/vdr/$(PLUGIN).cpp | awk '{ print $$6 }' | sed -e 's/[";]//g')

### The directory environment:

# Use package data if installed...otherwise assume we're under the VDR source directory:
PKG_CONFIG ?= pkg-config
PKGCFG = $(if $(VDRDIR),$(shell $(PKG_CONFIG) --variable=$(1) $(VDRDIR)/vdr.pc),$(shell PKG_CONFIG_PATH="$$PKG_CONFIG_PATH:../../.." $(PKG_CONFIG) --variable=$(1) vdr))
LIBDIR = $(call PKGCFG,libdir)
LOCDIR = $(call PKGCFG,locdir)
BINDIR = $(call PKGCFG,bindir)
MANDIR = $(call PKGCFG,mandir)
PLGCFG = $(call PKGCFG,plgcfg)
#
TMPDIR ?= /tmp

# Where objects, the shared object and the message catalogues are built
# (make BUILDDIR=dir keeps the source tree clean):
BUILDDIR ?= .

### The compiler options:

# VDR's include directory (in VDR's source tree) as a system one: the
# warnings below are for this project's code, not for VDR's headers.
VDRFLAGS = $(patsubst -I%,-isystem%,$(call PKGCFG,$(1)))
export CFLAGS   = $(call VDRFLAGS,cflags)
export CXXFLAGS = $(call VDRFLAGS,cxxflags)

# The language and the warnings the whole project is built with; the
# source paths in the objects relative to this folder, whatever VDR's
# flags map, so that a build in another folder gives the same files:
override CXXFLAGS += -std=c++17 -Wall -Wextra -ffile-prefix-map=$(CURDIR)=.

### The version number of VDR's plugin API:

APIVERSION = $(call PKGCFG,apiversion)

### Allow user defined options to overwrite defaults:

-include $(PLGCFG)

### The distribution archive, the orig tarball of the Debian source package:

ARCHIVE = vdr-plugin-$(PLUGIN)-$(VERSION)
PACKAGE = vdr-plugin-$(PLUGIN)_$(VERSION).orig.tar.gz

### The name of the shared object file:

SOFILE = libvdr-$(PLUGIN).so

### Includes and Defines (add further entries here):

# One root for the quoted includes ("engine/puzzle.h"), not for <vdr/...>:
INCLUDES += -iquote $(SRCDIR)

DEFINES += -DPLUGIN_NAME_I18N='"$(PLUGIN)"'

### The object files (every source file of the folders above):

OBJS = $(patsubst $(SRCDIR)/%.cpp,$(BUILDDIR)/$(SRCDIR)/%.o,$(foreach dir,$(SRCDIRS),$(wildcard $(dir)/*.cpp)))

### The zifora tool: its own sources and every object but the VDR shell's.

TOOLDIR       = tools
TOOL          = $(BUILDDIR)/$(PLUGIN)
TOOL_INCLUDES = -iquote $(SRCDIR) -iquote .
TOOL_OBJS     = $(patsubst %.cpp,$(BUILDDIR)/%.o,$(wildcard $(TOOLDIR)/*.cpp)) $(filter-out $(BUILDDIR)/$(SRCDIR)/vdr/%,$(OBJS))

### The main target:

all: $(BUILDDIR)/$(SOFILE) i18n $(TOOL)

### Implicit rules:

$(BUILDDIR)/$(SRCDIR)/%.o: $(SRCDIR)/%.cpp
	@echo CC $@
	@mkdir -p $(@D)
	$(Q)$(CXX) $(CPPFLAGS) $(CXXFLAGS) -c $(DEFINES) $(INCLUDES) -MMD -MP -o $@ $<

$(BUILDDIR)/$(TOOLDIR)/%.o: $(TOOLDIR)/%.cpp
	@echo CC $@
	@mkdir -p $(@D)
	$(Q)$(CXX) $(CPPFLAGS) $(CXXFLAGS) -c -DZIFORA_VERSION='"$(VERSION)"' $(TOOL_INCLUDES) -MMD -MP -o $@ $<

### Dependencies:

-include $(OBJS:%.o=%.d) $(TOOL_OBJS:%.o=%.d)

### Internationalization (I18N):

# The catalogues po/*.po are the one source of the translations. The template
# holds the phrases the sources mark: tr() and trNOOP() as in every VDR
# plugin, PHRASE() in plain code.
I18Nsrc   = $(sort $(foreach dir,$(SRCDIRS),$(wildcard $(dir)/*.cpp $(dir)/*.h)))
I18Npo    = $(wildcard $(PODIR)/*.po)
I18Nmo    = $(patsubst $(PODIR)/%.po,$(BUILDDIR)/$(PODIR)/%.mo,$(I18Npo))
I18Nmsgs  = $(addprefix $(DESTDIR)$(LOCDIR)/, $(addsuffix /LC_MESSAGES/vdr-$(PLUGIN).mo, $(notdir $(foreach file, $(I18Npo), $(basename $(file))))))
I18Npot   = $(BUILDDIR)/$(PODIR)/$(PLUGIN).pot

$(BUILDDIR)/$(PODIR)/%.mo: $(PODIR)/%.po $(BUILDDIR)/$(PODIR)/%.merged
	@echo MO $@
	@mkdir -p $(@D)
	$(Q)msgfmt -c -o $@ $<

# The template's date is fixed: merging it changes a catalogue only where keys change.
$(I18Npot): $(I18Nsrc)
	@echo GT $@
	@mkdir -p $(@D)
	$(Q)xgettext -C -cTRANSLATORS --no-wrap --no-location -k -ktr -ktrNOOP -kPHRASE --from-code=UTF-8 --package-name=vdr-$(PLUGIN) --package-version=$(VERSION) --msgid-bugs-address='<see README>' -o $@ `ls $^`
	$(Q)sed -i 's/^"POT-Creation-Date: .*/"POT-Creation-Date: 2026-12-22 00:00+0000\\n"/' $@

# A catalogue is merged with the template into a temporary file and
# replaced only when that differs: an unchanged catalogue keeps its time.
# The stamp in the build directory tells that the merge is done.
I18Nmerged = $(patsubst $(PODIR)/%.po,$(BUILDDIR)/$(PODIR)/%.merged,$(I18Npo))

$(BUILDDIR)/$(PODIR)/%.merged: $(PODIR)/%.po $(I18Npot)
	@echo PO $<
	@mkdir -p $(@D)
	$(Q)msgmerge --no-wrap --no-location -q -N -o $@.tmp $< $(I18Npot)
	$(Q)if cmp -s $@.tmp $<; then rm -f $@.tmp; else cat $@.tmp >$< && rm -f $@.tmp; fi
	@touch $@

$(I18Nmsgs): $(DESTDIR)$(LOCDIR)/%/LC_MESSAGES/vdr-$(PLUGIN).mo: $(BUILDDIR)/$(PODIR)/%.mo
	install -D -m644 $< $@

.PHONY: i18n
i18n: $(I18Nmo) $(I18Npot)

install-i18n: $(I18Nmsgs)

### Targets:

$(BUILDDIR)/$(SOFILE): $(OBJS)
	@echo LD $@
	$(Q)$(CXX) $(CXXFLAGS) $(LDFLAGS) -shared $(OBJS) -o $@

install-lib: $(BUILDDIR)/$(SOFILE)
	install -D $^ $(DESTDIR)$(LIBDIR)/$(SOFILE).$(APIVERSION)

$(TOOL): $(TOOL_OBJS)
	@echo LD $@
	$(Q)$(CXX) $(CXXFLAGS) $(LDFLAGS) $(TOOL_OBJS) -o $@

install-tool: $(TOOL)
	install -D $(TOOL) $(DESTDIR)$(BINDIR)/$(PLUGIN)
	install -D -m644 docs/$(PLUGIN).1 $(DESTDIR)$(MANDIR)/man1/$(PLUGIN).1

# The plugin; the tool goes in with install-tool.
install: install-lib install-i18n

# Everything but git, build directories and built files (the tool too).
DISTFILES = $(filter-out .git build% out %.tgz %.orig.tar.gz $(PLUGIN),$(wildcard * .[!.]*))

# The tarball is the same on every run: names sorted, every file dated
# SOURCE_DATE_EPOCH (by default the last entry of debian/changelog), owned
# by root, modes from the files' own execute bits, gzip without a name or
# time.
# Without debian/changelog, the date of HISTORY's first entry.
SOURCE_DATE_EPOCH ?= $(shell d=$$(sed -n 's/^ -- .*>  //p' debian/changelog 2>/dev/null | head -n 1); \
  [ -n "$$d" ] || d=$$(sed -n 's/^\([0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\):.*/\1 00:00 UTC/p' HISTORY | head -n 1); \
  [ -n "$$d" ] && date -u -d "$$d" +%s || echo 0)
TARFLAGS = --sort=name --mtime=@$(SOURCE_DATE_EPOCH) --owner=0 --group=0 --numeric-owner \
           --mode=u+rw,go=rX --format=gnu

dist: $(I18Nmerged)
	@$(MAKE) --no-print-directory clean
	@-rm -rf $(TMPDIR)/$(ARCHIVE)
	@mkdir $(TMPDIR)/$(ARCHIVE)
	@cp -a $(DISTFILES) $(TMPDIR)/$(ARCHIVE)
	@tar cf $(BUILDDIR)/$(PACKAGE) -I 'gzip -9n' $(TARFLAGS) -C $(TMPDIR) --exclude debian --exclude CVS --exclude .svn --exclude .hg --exclude .git --exclude '*.o' --exclude '*.d' --exclude '*.so' --exclude '*.mo' --exclude '*.pot' --exclude '*.merged' $(ARCHIVE)
	@-rm -rf $(TMPDIR)/$(ARCHIVE)
	@echo Distribution package created as $(BUILDDIR)/$(PACKAGE)

clean:
	@-rm -f $(BUILDDIR)/$(PODIR)/*.mo $(BUILDDIR)/$(PODIR)/*.pot $(BUILDDIR)/$(PODIR)/*.merged*
	@-rm -f $(OBJS) $(OBJS:%.o=%.d) $(TOOL_OBJS) $(TOOL_OBJS:%.o=%.d) $(TOOL)
	@-rm -f $(BUILDDIR)/$(SOFILE) $(BUILDDIR)/$(PACKAGE) core* *~

.PHONY: all install install-lib install-i18n install-tool dist clean
