# The Debian package: cpack -G DEB in the build folder. Its run-time dependencies come from the
# programs' shared libraries, plus what the editor loads without linking: the window system's
# platform plugins, a font that covers Korean and one that covers the Japanese of the menus
# (Noto CJK covers both), and the font of the control pictures.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavelnor)
set(CPACK_PACKAGE_VENDOR "The Tavelnor developers")
set(CPACK_PACKAGE_CONTACT "The Tavelnor developers <tavelnor@tavelnor.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and filter for Korean e-mail on a Japanese desktop")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavelnor.example.org/")
# The long description under the summary line; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tavelnor reads and writes Korean (Hangul) mail in KS Code (EUC-KR),
Shift-KS and ISO-2022-KR. Text pasted, opened or dropped is recognised
and converted into the code of the document; special pastes first undo
what mail paths did to it (Quoted-Printable, stripped eighth bits,
Macintosh codes, broken lines, Shift_JIS).

The package holds the Qt editor tavelnor, whose menus are in Japanese,
and the command-line filter tavelnor-convert.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins "fonts-nanum | fonts-noto-cjk"
     "fonts-ipafont-gothic | fonts-noto-cjk" fonts-symbola)
# The toolkit's own texts (file dialogs, standard buttons) in Japanese, like the menus.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
